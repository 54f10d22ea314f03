#include "online/cover_art.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>

#include <system_error>

#include "online/cover_lookup.h"

namespace lumelo {
namespace {

// The box is 70 x 68; a larger picture is scaled down once here instead of
// at every repaint.
constexpr int kLargestSide = 280;
// Decoding stops short of pictures that would need more memory than this.
constexpr int kDecodeLimitMegabytes = 64;

// Runs on the lookup's thread: QImage (unlike QPixmap) may be made there.
QImage decodePicture(const std::string& bytes) {
  if (bytes.empty()) return {};
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAllocationLimit(kDecodeLimitMegabytes);
  QImage picture = reader.read();
  if (picture.isNull()) return {};
  if (picture.width() > kLargestSide || picture.height() > kLargestSide)
    picture = picture.scaled(kLargestSide, kLargestSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return picture;
}

QPixmap currentPicture(const QLabel* box) { return box ? box->pixmap() : QPixmap(); }

}  // namespace

CoverArt::CoverArt(QLabel* box, std::string catalogueHost, QObject* parent)
    : QObject(parent), box_(box), catalogueHost_(std::move(catalogueHost)), placeholder_(currentPicture(box)) {}

CoverArt::~CoverArt() {
  cancel_ = true;
  for (const auto& lookup : lookups_) lookup->thread.join();
}

void CoverArt::start(const std::string& title) {
  joinFinished();
  auto lookup = std::make_unique<Lookup>();
  Lookup* self = lookup.get();
  try {
    lookup->thread = std::thread([this, self, title] {
      QImage picture = decodePicture(CoverLookup(title, catalogueHost_, &cancel_));
      // Queued to this object: a result that arrives after it is gone is
      // dropped with its other posted events.
      QMetaObject::invokeMethod(
          this, [this, picture = std::move(picture)] { show(picture); }, Qt::QueuedConnection);
      self->finished = true;
    });
  } catch (const std::system_error&) {
    return;  // no thread to be had: no cover this time
  }
  lookups_.push_back(std::move(lookup));
  ++running_;
}

void CoverArt::show(const QImage& picture) {
  --running_;
  joinFinished();
  const bool found = !picture.isNull();
  if (box_) box_->setPixmap(found ? QPixmap::fromImage(picture) : placeholder_);
  emit shown(found);
}

void CoverArt::joinFinished() {
  for (auto it = lookups_.begin(); it != lookups_.end();) {
    if ((*it)->finished) {
      (*it)->thread.join();
      it = lookups_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace lumelo
