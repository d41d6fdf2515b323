#pragma once
// A picture's primitives painted with QPainter, for every window that shows
// one: the preview's profile, the "Nervures…" dialog's ribs and plan.

#include <QRectF>

#include "profile_picture.h"

class QPainter;

namespace normaprofil {

// Paints `picture` in `area`, its background first, the picture within the
// margins above its caption, whose font is `captionHeight` high.
void paintPicture(QPainter& painter, const drawing::ProfilePicture& picture, const QRectF& area, double captionHeight);

}  // namespace normaprofil
