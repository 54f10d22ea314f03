/*
 * Maps the search flows' result-list calls onto the video window's tree widget. Each row shows the
 * number, title and address converted from GBK. It also keeps the address's raw bytes as data of
 * the hidden third column, so selectedAddress returns them unchanged.
 */
#include "online/result_list_rows.h"

#include <QTreeWidget>

#include "online/video_window.h"
#include "skin/qt_text.h"

namespace lumelo {

void ResultListRows::showResultList() { window_.showView(VideoView::kResultList); }

void ResultListRows::clearRows() { window_.resultList().clear(); }

void ResultListRows::addRow(const std::string& number, const std::string& title, const std::string& address) {
  auto* row = new QTreeWidgetItem(&window_.resultList());
  row->setText(0, QStringFromGbk(number));
  row->setText(1, QStringFromGbk(title));
  row->setText(2, QStringFromGbk(address));
  // The address's own bytes, which a page's stray bytes would not survive
  // the round trip through the shown text.
  row->setData(2, Qt::UserRole, QByteArray(address.data(), static_cast<qsizetype>(address.size())));
}

std::string ResultListRows::selectedAddress() const {
  const QList<QTreeWidgetItem*> selected = window_.resultList().selectedItems();
  if (selected.isEmpty()) return {};
  const QVariant bytes = selected.front()->data(2, Qt::UserRole);
  // Rows from addRow always carry the bytes. The text fallback is for rows added some other way.
  if (bytes.typeId() == QMetaType::QByteArray) return bytes.toByteArray().toStdString();
  return GbkFromQString(selected.front()->text(2));
}

}  // namespace lumelo
