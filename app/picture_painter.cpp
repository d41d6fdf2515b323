/*
 * Paints a drawing::ProfilePicture with a QPainter. The area is first filled with the picture's
 * background. window::placePicture then gives a frame that maps profile coordinates to pixels, and
 * it also gives the caption band. Each primitive is then drawn in list order through one visitor
 * built from a lambda per primitive type. Polylines and dots are thinned first, dropping points
 * within half a pixel of the last one kept. The painter's state is saved and restored around the
 * whole drawing, so the caller's pen, brush and transform come back unchanged.
 */
#include "picture_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <variant>

#include "memo_text.h"
#include "preview_model.h"
#include "profile_drawing.h"

namespace normaprofil {
namespace {

// The text goes to QColor's colour-name parsing, so forms such as "#c0392b" are read directly.
QColor colour(std::string_view hex) { return QColor(QLatin1String(hex.data(), static_cast<qsizetype>(hex.size()))); }

// Close enough to the last point drawn not to show apart from it.
bool overlaps(const QPointF& a, const QPointF& b) {
    return std::abs(a.x() - b.x()) < 0.5 && std::abs(a.y() - b.y()) < 0.5;
}

// The points on the canvas, less those within half a pixel of the one
// before (the last is always kept): a dense listing costs what its picture
// shows.
QPolygonF canvasPoints(const std::vector<ProfilePoint>& points, const drawing::ProfileFrame& frame) {
    QPolygonF line;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF at(frame.x(points[i].x), frame.y(points[i].y));
        // The comparison is with the last point kept, not the last point read. For example, x at
        // 10.0, 10.3 and 10.6 keeps 10.0, drops 10.3 (0.3 away) and keeps 10.6 (0.6 from 10.0).
        if (!line.isEmpty() && overlaps(at, line.back()) && i + 1 < points.size()) continue;
        line << at;
    }
    return line;
}

// One visitor from several lambdas.
template <class... Painters>
struct Overloaded : Painters... {
    using Painters::operator()...;
};
template <class... Painters>
Overloaded(Painters...) -> Overloaded<Painters...>;

}  // namespace

void paintPicture(QPainter& painter, const drawing::ProfilePicture& picture, const QRectF& area, double captionHeight) {
    using namespace drawing;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, colour(picture.background));
    // From here on, the frame's coordinates and the caption box are relative to the area's
    // top-left corner.
    painter.translate(area.topLeft());

    const window::PreviewPlacement placement =
        window::placePicture(picture.bounds, area.width(), area.height(), captionHeight);
    const ProfileFrame& frame = placement.frame;
    // Maps a profile point through the placement's frame to canvas pixels.
    const auto at = [&frame](const ProfilePoint& p) { return QPointF(frame.x(p.x), frame.y(p.y)); };
    const auto paint = Overloaded{
        [&](const Line& line) {
            painter.setPen(QPen(colour(line.colour), line.width));
            painter.drawLine(at(line.from), at(line.to));
        },
        [&](const Polyline& line) {
            painter.setPen(QPen(colour(line.colour), line.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // Round caps and joins keep the thinned line's corners from showing spikes at wide pen
            // widths.
            painter.drawPolyline(canvasPoints(line.points, frame));
        },
        [&](const Dots& dots) {
            // All the dots as one path, one fill.
            QPainterPath path;
            for (const QPointF& centre : canvasPoints(dots.centres, frame))
                path.addEllipse(centre, dots.radius, dots.radius);
            painter.fillPath(path, colour(dots.colour));
        },
        [&](const Ring& ring) {
            painter.setPen(QPen(colour(ring.colour), ring.width));
            // With no brush the ring is only an outline, whatever brush the painter held before.
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(at(ring.centre), ring.radius, ring.radius);
        },
        [&](const Caption& caption) {
            painter.setPen(colour(caption.colour));
            // The caption box spans the full width, between the placement's caption top and
            // bottom.
            const QRectF captionBox(0, placement.captionTop, area.width(),
                                    placement.captionBottom - placement.captionTop);
            painter.drawText(captionBox, Qt::AlignCenter, fromCp1252(caption.text));
        },
    };
    // Primitives paint in list order, so later ones cover earlier ones.
    for (const Primitive& primitive : picture.primitives) std::visit(paint, primitive);
    painter.restore();
}

}  // namespace normaprofil
