#include "online/gl_share_context.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

// Exported by Qt GUI without a public header: the same pair Qt uses for the
// context it makes at start under Qt::AA_ShareOpenGLContexts.
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace lumelo {
namespace {

void DeleteGlobalShareContext() {
  QOpenGLContext* context = qt_gl_global_share_context();
  qt_gl_set_global_share_context(nullptr);
  delete context;
}

}  // namespace

void MakeGlobalShareContext() {
  if (qt_gl_global_share_context() || !QCoreApplication::instance()) return;
  auto* context = new QOpenGLContext;
  context->setFormat(QSurfaceFormat::defaultFormat());
  context->create();
  qt_gl_set_global_share_context(context);
  // Before the window system goes, as Qt does with its own.
  qAddPostRoutine(DeleteGlobalShareContext);
}

}  // namespace lumelo
