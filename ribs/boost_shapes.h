#pragma once
// Our points as Boost.Geometry's, and the shapes that the rib's two
// translation units share (rib_cuts.cpp, rib_offsets.cpp). Included by
// those two alone: Boost stays out of every other file.

#include <vector>

#include <boost/geometry/core/cs.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/geometry/geometries/register/point.hpp>

#include "rib_cuts.h"

BOOST_GEOMETRY_REGISTER_POINT_2D(normaprofil::MmPoint, double, boost::geometry::cs::cartesian, x, y)

namespace normaprofil::shapes {

using Polygon = boost::geometry::model::polygon<MmPoint>;  // clockwise, closed
using Shape = boost::geometry::model::multi_polygon<Polygon>;
using Line = boost::geometry::model::linestring<MmPoint>;
using Ring = Polygon::ring_type;

// Of the round joins and of the round holes as polygons.
inline constexpr int pointsPerCircle = 64;

inline Shape only(Polygon p) { return Shape{std::move(p)}; }

// rib_cuts.cpp: the overlays and conversions.
Polygon polygonOf(const std::vector<MmPoint>& points);
Polygon disk(MmPoint centre, double radius);
Shape unite(const Shape& a, const Shape& b);
Shape minus(const Shape& a, const Shape& b);
std::vector<RibPiece> piecesOf(const Shape& shape);
Shape shapeOf(const std::vector<RibPiece>& pieces);

// rib_offsets.cpp: the buffers. The profile less the skins, each stretch of
// the outline moved inwards by its own thickness.
Shape offsetProfile(const std::vector<MmPoint>& outline, std::size_t leadingEdge, const WingPanel& wing, double chord);

}  // namespace normaprofil::shapes
