// The event hooks and the drawing behind ImageButton.
#pragma once

#include <QObject>
#include <QPainter>
#include <QWidget>

namespace lumelo {

// Installs the parent's hook unless the parent already has one.
void HookImageButtonParent(QWidget* parent);
// Installs the button's hook unless the button already has one.
void HookImageButton(QWidget* button);

// Sets the state; draws even when it is unchanged (a repaint of the button
// alone, from the stored snapshot).
void SetImageButtonState(QWidget* button, int state);

// Snapshot of what the parent (and the ancestors whose background shows
// through it) paints under the button, stored in the button's properties.
void TakeBackgroundSnapshot(QWidget* button);

// Draws the button on `painter` (at 0, 0): the snapshot, then the picture
// of the current state or the normal one, placed as the button says.
// Draws nothing while the button has no snapshot.
void PaintImageButton(QWidget* button, QPainter& painter);

}  // namespace lumelo
