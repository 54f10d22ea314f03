// ResultListRows: the video window's result list ("超级列表框1") as the
// search flows fill it. Interface thread only.
#pragma once

#include <string>

#include "online/search_ports.h"

namespace lumelo {

class VideoWindow;

class ResultListRows : public ResultListSink {
 public:
  explicit ResultListRows(VideoWindow& window) : window_(window) {}

  void showResultList() override;
  void clearRows() override;
  void addRow(const std::string& number, const std::string& title, const std::string& address) override;

  // Column "网络地址" of the selected row (GBK); empty when none is selected.
  std::string selectedAddress() const;

 private:
  VideoWindow& window_;
};

}  // namespace lumelo
