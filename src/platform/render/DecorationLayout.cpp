// SPDX-License-Identifier: MIT
#include "platform/render/DecorationLayout.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/JsonRead.h"
#include "platform/core/Log.h"

namespace platform::render {
namespace {

// A path lies this far above the ground: over the grass, under the ground shadows (whose
// lowest disc is 3 mm up), so a shadow falling across a path still shows.
constexpr float kPathLift = 0.0015f;
// Points of a path farther apart than this are checked at steps of at most this length.
constexpr float kPathCheckStep = 0.15f;

// A solid in its piece's own space, before any placement. Place turns it into a world matrix once
// for each placement, so one piece can stand in many spots.
struct PieceSolid {
    ShapeKind kind = ShapeKind::Box;
    Vec3 at, size = Vec3::One(), turn;
    Color color;
};

using Pieces = std::map<std::string, std::vector<PieceSolid>>;

void Complain(const std::string& what) {
    Log::Error("Decoration: " + what + "; left out");
}

// Only the shape is required; the other keys have a fallback. On false, out may be partly filled,
// so the caller must drop it.
bool ReadSolid(const std::string& piece, const nlohmann::json& v, PieceSolid& out) {
    if (!v.is_object() || !v.contains("shape") || !v["shape"].is_string()) {
        Complain("a solid of \"" + piece + "\" names no shape");
        return false;
    }
    auto kind = ShapeKindFromName(v["shape"].get<std::string>());
    if (!kind) {
        Complain("a solid of \"" + piece + "\" has the unknown shape " + v["shape"].dump());
        return false;
    }
    out.kind = *kind;
    out.at = JsonVec3(v.value("at", nlohmann::json()), {});
    out.size = JsonVec3(v.value("size", nlohmann::json()), Vec3::One());
    out.turn = JsonVec3(v.value("turn", nlohmann::json()), {});
    out.color = JsonColor(v.value("color", nlohmann::json()), {1, 1, 1, 1});
    // A size of 0 would flatten the solid and a negative one would mirror it, so {1, 0, 1} is
    // refused.
    if (out.size.x <= 0 || out.size.y <= 0 || out.size.z <= 0) {
        Complain("a solid of \"" + piece + "\" has a size that is not above 0");
        return false;
    }
    return true;
}

Pieces ReadPieces(const nlohmann::json& file) {
    Pieces pieces;
    auto it = file.find("pieces");
    if (it == file.end() || !it->is_object()) return pieces;
    for (const auto& [name, solids] : it->items()) {
        if (!solids.is_array() || solids.empty()) {
            Complain("the piece \"" + name + "\" is no list of solids");
            continue;
        }
        std::vector<PieceSolid> read;
        // A bad solid is dropped by itself; the piece keeps its good ones.
        for (const auto& s : solids) {
            PieceSolid solid;
            if (ReadSolid(name, s, solid)) read.push_back(solid);
        }
        // A piece whose solids all failed gets no entry, so a placement that names it is reported
        // as unknown by ReadDecoration.
        if (!read.empty()) pieces[name] = std::move(read);
    }
    return pieces;
}

// How far across the ground and how high a solid reaches from its piece's origin: the corners
// of its box, turned and scaled.
void Reach(const Mat4& model, float originX, float originZ, float ground, DecorationSpot& spot) {
    // The three low bits of i choose the corner's side on x, y and z: i = 5 is binary 101, which
    // gives {0.5, -0.5, 0.5}.
    for (int i = 0; i < 8; ++i) {
        Vec3 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        Vec3 w = model.TransformPoint(corner);
        // Both maxima run on over all solids of the piece, since Place passes the same spot each
        // time. A corner 0.3 and 0.4 away on the two axes gives a radius of at least 0.5.
        spot.radius = std::max(spot.radius, std::hypot(w.x - originX, w.z - originZ));
        spot.height = std::max(spot.height, w.y - ground);
    }
}

// Every check comes before the first push, so a refused placement adds nothing to out. A good one
// adds all its solids and exactly one spot.
void Place(const std::vector<PieceSolid>& piece, const std::string& name, const nlohmann::json& v,
           float ground, DecorationLayout& out) {
    const nlohmann::json at = v.value("at", nlohmann::json());
    // NAN stands for a coordinate that is absent, so one isfinite test below covers a wrong length
    // as well as a bad number.
    const float x = at.is_array() && at.size() == 2 ? JsonFloat(at[0], NAN) : NAN;
    const float z = at.is_array() && at.size() == 2 ? JsonFloat(at[1], NAN) : NAN;
    const float scale = JsonRead(v, "scale", 1.0f);
    // Written as !(scale > 0) so that a NaN scale is refused too; scale <= 0 would let it through.
    if (!std::isfinite(x) || !std::isfinite(z) || !(scale > 0)) {
        Complain("a placement of \"" + name + "\" needs \"at\": [x, z] and a scale above 0");
        return;
    }
    // The rightmost factor acts first: scale, then turn, then move. A solid 1 from the piece's
    // origin at scale 2 thus ends 2 from the placement's point, whatever the turn.
    const Mat4 origin = Mat4::Translation({x, ground, z}) *
                        Mat4::RotationEuler({0, JsonRead(v, "turn", 0.0f), 0}) *
                        Mat4::Scaling(Vec3::One() * scale);
    // Radius and height start at 0 and only grow, so a piece wholly below the ground keeps a
    // height of 0.
    DecorationSpot spot{name, x, z, 0, 0};
    for (const PieceSolid& s : piece) {
        Mat4 model = origin * Mat4::TRS(s.at, s.turn, s.size);
        out.solids.push_back({s.kind, model, s.color});
        Reach(model, x, z, ground, spot);
    }
    out.spots.push_back(spot);
}

// A path is a strip of flat boxes from point to point, with a disc at each point so its turns
// are round.
bool ReadPath(const nlohmann::json& v, float ground, DecorationLayout& out) {
    const nlohmann::json points = v.value("points", nlohmann::json());
    const float width = JsonRead(v, "width", 0.0f);
    if (!points.is_array() || points.size() < 2 || !(width > 0)) {
        Complain("a path needs two \"points\" or more and a width above 0");
        return false;
    }
    // All points are read before anything is pushed, so a bad last point leaves no half path
    // behind in out.
    std::vector<Vec3> at;
    for (const auto& p : points) {
        const float x = p.is_array() && p.size() == 2 ? JsonFloat(p[0], NAN) : NAN;
        const float z = p.is_array() && p.size() == 2 ? JsonFloat(p[1], NAN) : NAN;
        if (!std::isfinite(x) || !std::isfinite(z)) {
            Complain("a path's point is not [x, z]");
            return false;
        }
        // The boxes and discs are kPathLift thick and centred on this height, so they reach from
        // the ground to exactly kPathLift above it.
        at.push_back({x, ground + kPathLift * 0.5f, z});
    }
    const Color color = JsonColor(v.value("color", nlohmann::json()), {0.72f, 0.69f, 0.45f, 1});
    const Vec3 disc{width, kPathLift, width};
    for (size_t i = 0; i < at.size(); ++i) {
        out.solids.push_back(
            {ShapeKind::Cylinder, Mat4::Translation(at[i]) * Mat4::Scaling(disc), color});
        out.spots.push_back({"path", at[i].x, at[i].z, width * 0.5f, kPathLift});
        // The last point gets its disc, but no stretch starts from it.
        if (i + 1 == at.size()) break;
        const Vec3 d = at[i + 1] - at[i];
        const float length = std::hypot(d.x, d.z);
        // Two equal points in a row have no direction to lay a box along; the disc already covers
        // the place.
        if (length <= 0) continue;
        // The box's long side is its z axis, so the angle is measured from z towards x: a stretch
        // along +x gives 90 degrees.
        const float yaw = std::atan2(d.x, d.z) / kDeg2Rad;
        out.solids.push_back(
            {ShapeKind::Box,
             Mat4::TRS((at[i] + at[i + 1]) * 0.5f, {0, yaw, 0}, {width, kPathLift, length}),
             color});
        // The ends have their spots from the discs, so only the points between are added. A length
        // of 0.4 gives 3 steps and two spots, about 0.133 apart; a length of 0.1 gives 1 step and
        // none.
        const int steps = static_cast<int>(std::ceil(length / kPathCheckStep));
        for (int k = 1; k < steps; ++k) {
            const Vec3 p = at[i] + d * (static_cast<float>(k) / steps);
            out.spots.push_back({"path", p.x, p.z, width * 0.5f, kPathLift});
        }
    }
    return true;
}

}  // namespace

int ReadDecoration(const nlohmann::json& file, DecorationLayout& out) {
    // Cleared before the first check, so a file that is refused leaves an empty layout rather than
    // the last one.
    out.solids.clear();
    out.spots.clear();
    if (!file.is_object()) {
        Complain("the file is no object");
        return 0;
    }
    const float ground = JsonRead(file, "ground", 0.0f);
    // Pieces must be read before the placements, which look them up by name.
    const Pieces pieces = ReadPieces(file);
    int read = 0;
    if (auto it = file.find("placements"); it != file.end() && it->is_array()) {
        for (const auto& v : *it) {
            const std::string name = v.is_object() ? JsonRead(v, "piece", std::string()) : "";
            auto piece = pieces.find(name);
            if (piece == pieces.end()) {
                Complain("a placement names the unknown piece \"" + name + "\"");
                continue;
            }
            // Place returns nothing, so the spot it adds on success is what tells a placement that
            // counts from one left out.
            const size_t before = out.spots.size();
            Place(piece->second, name, v, ground, out);
            read += out.spots.size() > before ? 1 : 0;
        }
    }
    if (auto it = file.find("paths"); it != file.end() && it->is_array())
        for (const auto& v : *it) read += ReadPath(v, ground, out) ? 1 : 0;
    return read;
}

}  // namespace platform::render
