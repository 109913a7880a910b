/*
 * Builds a map's terrain once, when the component is created: it samples a height grid shaped
 * around the road corridors, gives it to a physics collider and then makes the visible meshes as
 * child objects. heights_ links the steps, so it must be filled before the chunks and the water
 * are built; the roads instead take their heights from the corridor points. World positions have
 * the object's own position subtracted before they become vertices. Only the ground gets a
 * collider here, so roads, paint and water are drawn while physics meets the height field.
 */
#include "game/level/WorldGround.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "game/level/TerrainShape.h"
#include "game/world/GroundTextures.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialCodec.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace bh {

namespace {

constexpr int kChunkCells = 32;      // cells along each side of a drawn chunk
constexpr float kRoadLift = 0.02f;   // m the asphalt is drawn above the ground it lies on
constexpr float kPaintLift = 0.035f;
constexpr float kSteep = 0.55f;      // rise per metre past which grass gives way to bare ground
constexpr float kRoadPiece = 160.0f; // m of road per drawn object, so far pieces can be culled
// Each step divides kChunkCells, so a full chunk splits into 16, 8 or 4 blocks a side with nothing
// left over.
constexpr int kLodSteps[] = {2, 4, 8};  // cells per block of a chunk's coarser levels
constexpr float kLodCellPixels = 56.0f;
constexpr float kWaterMargin = 0.5f;  // m above the water a corner still counts as at its edge

constexpr float kShoulderWidth = 1.2f;  // m of gravel beyond each edge of the asphalt
constexpr float kGravelLift = 0.015f;   // under the asphalt where a turn's shoulder crosses a road

std::shared_ptr<Material> material(const Color& c, float smoothness, const std::shared_ptr<Texture>& texture = nullptr,
                                   float tile = 1.0f) {
    auto m = Material::create(ShaderKind::Lit, c);
    m->setSmoothness(smoothness);
    if (texture) {
        m->setMainTexture(texture);
        // Ground uvs are in metres, so a tile of 4 gives a scale of 0.25 and the image repeats
        // every 4 m.
        m->setMainTextureScale(glm::vec2(1.0f / tile));
    }
    return m;
}

// Metres the snow line rises or falls at (x, z): drifts and bare patches rather than a ruled edge.
float snowEdge(const glm::vec2& p) {
    // The amplitudes add up to 6.5, so the snow line shifts by at most 6.5 m either way.
    return 4.0f * std::sin(p.x * 0.021f + std::sin(p.y * 0.013f) * 2.0f) + 2.5f * std::sin(p.y * 0.037f - p.x * 0.011f);
}

// A quad with its own uvs and the face's normal, counter-clockwise seen from above.
void addUvQuad(std::vector<MeshVertex>& v, std::vector<std::uint32_t>& idx, const std::array<glm::vec3, 4>& p,
               const std::array<glm::vec2, 4>& uv) {
    for (const auto& [i, j, k] : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
        glm::vec3 n = glm::cross(p[j] - p[i], p[k] - p[i]);
        // Corners may come in either winding, as the left and right road shoulders do. A triangle
        // that faces down gets its normal flipped and its last two indices swapped; one with no
        // area gets a straight-up normal instead of a division by zero.
        const bool up = n.y >= 0.0f;
        const float len = glm::length(n);
        n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
        if (!up) n = -n;
        const auto base = static_cast<std::uint32_t>(v.size());
        for (const int c : {i, j, k}) v.push_back({p[c], n, uv[c]});
        if (up) idx.insert(idx.end(), {base, base + 1, base + 2});
        else idx.insert(idx.end(), {base, base + 2, base + 1});
    }
}

// Smooth noise 0..1 over the map, for tones that change over a few hundred metres.
float hash2(int x, int y) {
    // Unsigned arithmetic wraps on overflow and takes negative coordinates too, so a corner gets
    // the same value on each run. The low 16 bits over 65535 give a number from 0 to 1, both ends
    // included.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}
float mapNoise(float x, float z) {
    const int x0 = static_cast<int>(std::floor(x)), z0 = static_cast<int>(std::floor(z));
    float fx = x - static_cast<float>(x0), fz = z - static_cast<float>(z0);
    // Eases the fraction so the slope is zero at the cell borders and the lattice doesn't show as
    // creases: 0.25 becomes 0.156, 0.5 stays 0.5. The result blends the four corner values, at the
    // middle their plain average, so it stays within 0..1.
    fx = fx * fx * (3.0f - 2.0f * fx);
    fz = fz * fz * (3.0f - 2.0f * fz);
    const float a = hash2(x0, z0), b = hash2(x0 + 1, z0), c = hash2(x0, z0 + 1), d = hash2(x0 + 1, z0 + 1);
    return a + (b - a) * fx + (c - a) * fz + (a - b - c + d) * fx * fz;
}

// Triangles with their own vertices and the face's normal: the flat-shaded look.
void addFlat(std::vector<MeshVertex>& v, std::vector<std::uint32_t>& idx, const glm::vec3& a, const glm::vec3& b,
             const glm::vec3& c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
    if (n.y < 0.0f) n = -n;
    const auto base = static_cast<std::uint32_t>(v.size());
    // The uvs are the local x and z in metres, so a texture runs on unbroken from one triangle to
    // the next though no vertices are shared.
    for (const glm::vec3& p : {a, b, c}) v.push_back({p, n, {p.x, p.z}});
    // Counter-clockwise seen from above.
    if (glm::cross(b - a, c - a).y >= 0.0f) idx.insert(idx.end(), {base, base + 1, base + 2});
    else idx.insert(idx.end(), {base, base + 2, base + 1});
}

void addQuad(std::vector<MeshVertex>& v, std::vector<std::uint32_t>& idx, const glm::vec3& a, const glm::vec3& b,
             const glm::vec3& c, const glm::vec3& d) {
    addFlat(v, idx, a, b, c);
    addFlat(v, idx, a, c, d);
}

struct Part {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace

void WorldGround::describe(ComponentType<WorldGround>& t) {
    // Several lists run in parallel: half widths and lanes with corridorStarts, lengths with
    // stopLines, tops with mesas, colours with fieldAreas. A missing width, lane count, length or
    // top falls back to a default, while a field without a colour is ignored.
    t.field("spacing", &WorldGround::spacing).range(1.0f, 100.0f)
        .field("columns", &WorldGround::columns)
        .field("rows", &WorldGround::rows)
        .field("seed", &WorldGround::seed)
        .field("relief", &WorldGround::relief)
        .field("wavelength", &WorldGround::wavelength).range(10.0f, 100000.0f)
        .field("shoulder", &WorldGround::shoulder)
        .field("blend", &WorldGround::blend).range(1.0f, 1000.0f)
        .field("hills", &WorldGround::hills)
        .field("mesas", &WorldGround::mesas)
        .field("mesaTops", &WorldGround::mesaTops)
        .field("corridorPoints", &WorldGround::corridorPoints)
        .field("corridorStarts", &WorldGround::corridorStarts)
        .field("corridorHalfWidths", &WorldGround::corridorHalfWidths)
        .field("corridorLanes", &WorldGround::corridorLanes)
        .field("stopLines", &WorldGround::stopLines)
        .field("stopLineLengths", &WorldGround::stopLineLengths)
        .field("water", &WorldGround::water)
        .field("waterLevel", &WorldGround::waterLevel)
        .field("fieldAreas", &WorldGround::fieldAreas)
        .field("fieldColors", &WorldGround::fieldColors)
        .field("groundColor", &WorldGround::groundColor)
        .field("steepColor", &WorldGround::steepColor)
        .field("shoreColor", &WorldGround::shoreColor)
        .field("waterColor", &WorldGround::waterColor)
        .field("asphaltColor", &WorldGround::asphaltColor)
        .field("paintColor", &WorldGround::paintColor)
        .field("snow", &WorldGround::snow)
        .field("snowLine", &WorldGround::snowLine)
        .field("snowColor", &WorldGround::snowColor)
        .field("highColor", &WorldGround::highColor)
        .field("highAbove", &WorldGround::highAbove)
        .field("gravelColor", &WorldGround::gravelColor)
        .field("grassTexture", &WorldGround::grassTexture)
        .field("dirtTexture", &WorldGround::dirtTexture)
        .field("asphaltTexture", &WorldGround::asphaltTexture)
        .field("paintTexture", &WorldGround::paintTexture)
        .field("gravelTexture", &WorldGround::gravelTexture)
        .field("patches", &WorldGround::patches);
}

TerrainShape WorldGround::shape() const {
    TerrainShape s;
    const glm::vec3 at = transform().position();
    s.corner = {at.x, at.z};
    s.spacing = spacing;
    // A grid needs two points each way to hold one cell. buildChunks and buildWater repeat this
    // same clamp, because they index heights_ with the column count.
    s.columns = std::max(2, columns);
    s.rows = std::max(2, rows);
    s.seed = static_cast<std::uint32_t>(seed);
    s.relief = relief;
    s.wavelength = wavelength;
    s.shoulder = shoulder;
    s.blend = blend;
    for (const glm::vec4& h : hills) s.hills.push_back({{h.x, h.y}, h.z, h.w});
    for (std::size_t i = 0; i < mesas.size(); ++i) {
        const glm::vec4& m = mesas[i];
        s.mesas.push_back({{m.x, m.y}, m.z, m.w, i < mesaTops.size() ? mesaTops[i] : 0.5f});
    }
    return s;
}

void WorldGround::onCreate() {
    const TerrainShape s = shape();
    std::vector<TerrainShape::Corridor> corridors;
    for (std::size_t k = 0; k < corridorStarts.size(); ++k) {
        const auto from = static_cast<std::size_t>(std::max(0, corridorStarts[k]));
        // A corridor runs up to the next one's start, the last to the end of the list: starts {0,
        // 4} over 10 points give points 0 to 3 and 4 to 9. The starts must not descend, because
        // assign needs a range that runs forwards. Corridors with a negative lane count are passed
        // on as well and go into the heights, though buildRoads doesn't draw them.
        const std::size_t to = k + 1 < corridorStarts.size() ? static_cast<std::size_t>(corridorStarts[k + 1]) : corridorPoints.size();
        TerrainShape::Corridor c;
        c.points.assign(corridorPoints.begin() + static_cast<std::ptrdiff_t>(std::min(from, corridorPoints.size())),
                        corridorPoints.begin() + static_cast<std::ptrdiff_t>(std::min(to, corridorPoints.size())));
        c.halfWidth = k < corridorHalfWidths.size() ? corridorHalfWidths[k] : 5.0f;
        corridors.push_back(std::move(c));
    }
    // Heights relative to the object, which stands at the grid's corner at height 0.
    heights_ = s.heights(corridors);
    // heights_ itself keeps absolute heights, which buildWater compares with waterLevel; just the
    // collider's copy is made relative. With the object at 10 m, ground at 12 m is stored there as
    // 2.
    const float y0 = transform().position().y;
    std::vector<float> local = heights_;
    for (float& h : local) h -= y0;
    gameObject().addComponent<HeightFieldCollider>().setHeights(s.columns, s.rows, s.spacing, std::move(local));
    buildChunks();
    buildRoads();
    if (water) buildWater();
}

void WorldGround::buildChunks() {
    const int cols = std::max(2, columns), rws = std::max(2, rows);
    const float y0 = transform().position().y;
    auto point = [&](int c, int r) {
        return glm::vec3(static_cast<float>(c) * spacing, heights_[static_cast<std::size_t>(r * cols + c)] - y0,
                         static_cast<float>(r) * spacing);
    };
    const glm::vec3 origin = transform().position();
    // partOf returns positions in this list, so the order is fixed: grass, steep, shore, the
    // fields from 3, the two patch tones, snow, high ground. With two fields, patches and snow,
    // the patches are 5 and 6, snow is 7 and high ground 8.
    std::vector<std::shared_ptr<Material>> materials{material(groundColor, 0.05f, grassTexture, kGrassTile),
                                                     material(steepColor, 0.05f, dirtTexture, kDirtTile),
                                                     material(shoreColor, 0.1f, dirtTexture, kDirtTile)};
    for (const Color& c : fieldColors) materials.push_back(material(c, 0.05f, grassTexture, kGrassTile));
    // The grass's patches: drier and lusher tones of it, after the fields.
    const std::size_t firstPatch = materials.size();
    if (patches) {
        const auto tone = [&](const glm::vec3& k) {
            return Color{groundColor.r * k.x, groundColor.g * k.y, groundColor.b * k.z, groundColor.a};
        };
        materials.push_back(material(tone({1.1f, 1.04f, 0.86f}), 0.05f, grassTexture, kGrassTile));
        materials.push_back(material(tone({0.86f, 0.95f, 0.88f}), 0.05f, grassTexture, kGrassTile));
    }
    const std::size_t snowPart = materials.size();
    if (snow) materials.push_back(material(snowColor, 0.25f));
    const std::size_t high = materials.size();
    materials.push_back(material(highColor, 0.05f));
    // The colour of one triangle: fields, then the shore, then how steep it is.
    auto partOf = [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) -> std::size_t {
        const glm::vec3 mid = (a + b + c) / 3.0f;
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        const glm::vec2 world(mid.x + origin.x, mid.z + origin.z);
        for (std::size_t f = 0; f < fieldAreas.size() && f < fieldColors.size(); ++f) {
            const glm::vec4& r = fieldAreas[f];
            // The rectangle holds the lowest x and z, then the highest, in world coordinates with
            // the edges included. The first match wins where fields overlap, and a field wins over
            // shore and slope.
            if (world.x >= r.x && world.x <= r.z && world.y >= r.y && world.y <= r.w) return 3 + f;
        }
        if (water && mid.y + y0 < waterLevel + 0.8f) return 2;
        // Sine over cosine of the tilt, that is the rise per metre: a normal with y of 0.8 gives
        // 0.6 / 0.8 = 0.75, which counts as steep. The 0.01 floor covers vertical faces. This test
        // comes before the snow, so steep faces stay bare above the snow line.
        const float slope = std::sqrt(std::max(0.0f, 1.0f - n.y * n.y)) / std::max(std::abs(n.y), 0.01f);
        if (slope > kSteep) return 1;
        if (snow && mid.y + y0 > snowLine + snowEdge(world)) return snowPart;
        if (mid.y + y0 > highAbove) return high;
        if (!patches) return 0;
        // Patches a few hundred metres across with ragged edges, a triangle's worth of jitter.
        const float tone = mapNoise(world.x / 260.0f, world.y / 260.0f) * 0.7f + mapNoise(world.x / 90.0f + 7.0f, world.y / 90.0f) * 0.3f +
                           (hash2(static_cast<int>(std::floor(mid.x * 3.0f)), static_cast<int>(std::floor(mid.z * 3.0f))) - 0.5f) * 0.06f;
        // The two noises weigh 0.7 and 0.3, and the jitter adds at most 0.03 either way. Above 0.6
        // is the drier tone, below 0.4 the lusher one, and the band between keeps the plain grass.
        return tone > 0.6f ? firstPatch : tone < 0.4f ? firstPatch + 1 : 0;
    };
    // One chunk's triangles in blocks of `step` cells. Inside, a block is two triangles split as
    // the collider splits a cell; a block on the chunk's edge fans out from its middle to every
    // cell corner along that edge, so chunks meet at the same points whatever level each is drawn at.
    auto chunkParts = [&](int c0, int r0, int c1, int r1, int step) {
        std::vector<Part> parts(materials.size());
        auto tri = [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
            Part& part = parts[partOf(a, b, c)];
            addFlat(part.vertices, part.indices, a, b, c);
        };
        // Block edges every `step` cells; a last block of one cell joins the one before it.
        auto cuts = [step](int from, int to) {
            std::vector<int> at;
            for (int i = from; i < to; i += step) at.push_back(i);
            // With a step of 4, cells 0 to 9 are cut at 0, 4 and 9, while 0 to 10 gives 0, 4, 8
            // and 10. Together with the size check before the coarse levels, this keeps coarse
            // blocks at least two cells wide, which a fan needs to have a grid corner strictly
            // inside.
            if (at.size() > 1 && to - at.back() < 2 && step > 1) at.pop_back();
            at.push_back(to);
            return at;
        };
        const std::vector<int> cs = cuts(c0, c1), rs = cuts(r0, r1);
        for (std::size_t j = 0; j + 1 < rs.size(); ++j)
            for (std::size_t i = 0; i + 1 < cs.size(); ++i) {
                const int bc0 = cs[i], bc1 = cs[i + 1], br0 = rs[j], br1 = rs[j + 1];
                // Needed only where a side on the chunk's edge spans more than one cell, so the
                // finest level, with blocks of one cell, takes the two-triangle path throughout.
                const bool fan = ((bc0 == c0 || bc1 == c1) && br1 - br0 > 1) || ((br0 == r0 || br1 == r1) && bc1 - bc0 > 1);
                if (!fan) {
                    const glm::vec3 p00 = point(bc0, br0), p10 = point(bc1, br0), p01 = point(bc0, br1), p11 = point(bc1, br1);
                    tri(p00, p01, p11);
                    tri(p00, p11, p10);
                    continue;
                }
                // The block's outline, every cell corner on the chunk's edge and only the corners inside.
                std::vector<glm::ivec2> ring;
                auto side = [&](glm::ivec2 from, glm::ivec2 to, bool fine) {
                    const glm::ivec2 d = glm::sign(to - from);
                    // The end corner is left to the next side, which starts there, so no corner is
                    // listed twice. A 4-cell block in a chunk's corner has two fine sides of 4
                    // points and two plain ones of 1: 10 points and 10 triangles.
                    for (glm::ivec2 q = from; q != to; q = fine ? q + d : to) ring.push_back(q);
                };
                side({bc0, br0}, {bc1, br0}, br0 == r0);
                side({bc1, br0}, {bc1, br1}, bc1 == c1);
                side({bc1, br1}, {bc0, br1}, br1 == r1);
                side({bc0, br1}, {bc0, br0}, bc0 == c0);
                const glm::vec3 mid = point((bc0 + bc1) / 2, (br0 + br1) / 2);
                for (std::size_t k = 0; k < ring.size(); ++k) {
                    const glm::ivec2 a = ring[k], b = ring[(k + 1) % ring.size()];
                    tri(mid, point(a.x, a.y), point(b.x, b.y));
                }
            }
        return parts;
    };
    Scene& sc = scene();
    for (int cr = 0; cr < rws - 1; cr += kChunkCells)
        for (int cc = 0; cc < cols - 1; cc += kChunkCells) {
            const int c1 = std::min(cc + kChunkCells, cols - 1), r1 = std::min(cr + kChunkCells, rws - 1);
            std::vector<Part> parts = chunkParts(cc, cr, c1, r1, 1);
            auto mesh = std::make_shared<Mesh>("terrain");
            std::vector<std::shared_ptr<Material>> used;
            std::vector<std::size_t> slot(parts.size(), 0);  // submesh of each part; unused parts go to the largest
            std::size_t largest = 0;
            for (std::size_t p = 0; p < parts.size(); ++p) {
                if (parts[p].indices.size() > parts[largest].indices.size()) largest = p;
                if (parts[p].indices.empty()) continue;
                slot[p] = used.size();
                mesh->addSubmesh(parts[p].vertices, parts[p].indices);
                used.push_back(materials[p]);
            }
            // A coarse triangle can land on a material the finest mesh of this chunk lacks. It
            // then goes to the submesh with the most triangles, because the renderer has one list
            // of materials for all levels.
            for (std::size_t p = 0; p < parts.size(); ++p)
                if (parts[p].indices.empty()) slot[p] = slot[largest];
            // Far away a block of cells does for a cell: a level while one of its cells spans fewer
            // than kLodCellPixels on screen. A level's submeshes are the finest's, in the same order.
            std::vector<MeshLod> lods;
            const float radius = glm::length(mesh->bounds().extents());
            // A strip one cell wide has no corner inside for a fan, so it keeps just the finest
            // mesh.
            if (c1 - cc > 1 && r1 - cr > 1)
                for (const int step : kLodSteps) {
                    std::vector<Part> coarse = chunkParts(cc, cr, c1, r1, step);
                    std::vector<Part> merged(used.size());
                    for (std::size_t p = 0; p < coarse.size(); ++p)
                        for (std::size_t k = 0; k < coarse[p].indices.size(); k += 3) {
                            Part& to = merged[slot[p]];
                            const auto base = static_cast<std::uint32_t>(to.vertices.size());
                            // Vertices are taken in index order, which keeps the winding addFlat
                            // chose while the new indices simply count up.
                            for (std::size_t e = 0; e < 3; ++e) to.vertices.push_back(coarse[p].vertices[coarse[p].indices[k + e]]);
                            to.indices.insert(to.indices.end(), {base, base + 1, base + 2});
                        }
                    auto lod = std::make_shared<Mesh>("terrainLod" + std::to_string(step));
                    // Empty submeshes are added too, or the later ones would slip onto the wrong
                    // material.
                    for (const Part& m : merged) lod->addSubmesh(m.vertices, m.indices);
                    // The limit is the size the chunk's radius has when a block spans 56 pixels.
                    // With a spacing of 10 and a radius of 230 m, steps 2, 4 and 8 give 644, 322
                    // and 161, so coarser levels take over at smaller sizes.
                    lods.push_back({std::move(lod), kLodCellPixels * radius / (static_cast<float>(step) * spacing)});
                }
            mesh->setLods(std::move(lods));
            GameObject& chunk = sc.createObject("Chunk" + std::to_string(cc / kChunkCells) + "_" + std::to_string(cr / kChunkCells),
                                                &gameObject());
            auto& renderer = chunk.addComponent<MeshRenderer>(mesh, nullptr);
            renderer.setMaterials(std::move(used));
            renderer.setCastShadows(false);
        }
}

void WorldGround::buildRoads() {
    const glm::vec3 origin = transform().position();
    auto asphalt = material(asphaltColor, 0.15f, asphaltTexture), paint = material(paintColor, 0.3f, paintTexture, kPaintTile);
    // The asphalt's uvs are lanes across and metres along.
    if (asphaltTexture) asphalt->setMainTextureScale({1.0f, 1.0f / kAsphaltTile});
    // No gravel texture means no shoulders at all, not untextured ones.
    auto gravel = gravelTexture ? material(gravelColor, 0.05f, gravelTexture, kGravelTile) : nullptr;
    Scene& sc = scene();
    int pieceCount = 0;
    auto emit = [&](Part& road, Part& marks, Part& shoulders) {
        if (road.indices.empty()) return;
        auto mesh = std::make_shared<Mesh>("road");
        mesh->addSubmesh(road.vertices, road.indices);
        std::vector<std::shared_ptr<Material>> mats{asphalt};
        // Submeshes and materials must be added in step, because an empty part takes no place in
        // either list.
        if (!marks.indices.empty()) {
            mesh->addSubmesh(marks.vertices, marks.indices);
            mats.push_back(paint);
        }
        if (!shoulders.indices.empty()) {
            mesh->addSubmesh(shoulders.vertices, shoulders.indices);
            mats.push_back(gravel);
        }
        GameObject& o = sc.createObject("Road" + std::to_string(pieceCount++), &gameObject());
        auto& renderer = o.addComponent<MeshRenderer>(mesh, nullptr);
        renderer.setMaterials(std::move(mats));
        renderer.setCastShadows(false);
        road = {};
        marks = {};
        shoulders = {};
    };
    for (std::size_t k = 0; k < corridorStarts.size(); ++k) {
        const auto from = static_cast<std::size_t>(std::max(0, corridorStarts[k]));
        const std::size_t to = std::min(corridorPoints.size(), k + 1 < corridorStarts.size() ? static_cast<std::size_t>(corridorStarts[k + 1])
                                                                                            : corridorPoints.size());
        // Fewer than two points make no segment. Written as a sum because both are unsigned and to
        // - from could wrap round.
        if (to < from + 2) continue;
        const float half = k < corridorHalfWidths.size() ? corridorHalfWidths[k] : 5.0f;
        // 0, also the default for a missing entry, draws the surface without markings; a negative
        // count draws nothing.
        const int lanes = k < corridorLanes.size() ? corridorLanes[k] : 0;
        if (lanes < 0) continue;
        // A turn has no lanes drawn; its wear follows two of about a road's.
        const float laneWidth = 2.0f * half / static_cast<float>(lanes > 0 ? lanes : 2);
        // u counts lanes, so the texture repeats once a lane: half 6 with 4 lanes gives a lane
        // width of 3 and uRight 4.
        const float uLeft = 0.0f, uRight = 2.0f * half / laneWidth;
        Part road, marks, shoulders;
        float along = 0.0f, pieceStart = 0.0f;
        for (std::size_t i = from; i + 1 < to; ++i) {
            const glm::vec3 a = corridorPoints[i] - origin, b = corridorPoints[i + 1] - origin;
            const glm::vec3 d = b - a;
            const float len = glm::length(glm::vec2(d.x, d.z));
            // Skips doubled points, since len is a divisor for the dashes below.
            if (len < 1e-3f) continue;
            // Across at each end: the mean of the neighbouring directions, so strips join at bends.
            auto acrossAt = [&](std::size_t j) {
                auto unit = [](const glm::vec3& p, const glm::vec3& q) {
                    const glm::vec3 step(q.x - p.x, 0.0f, q.z - p.z);
                    const float l = glm::length(step);
                    return l > 1e-4f ? step / l : glm::vec3(0.0f);
                };
                glm::vec3 dir(0.0f);
                if (j > from) dir += unit(corridorPoints[j - 1], corridorPoints[j]);
                if (j + 1 < to) dir += unit(corridorPoints[j], corridorPoints[j + 1]);
                const float l = glm::length(dir);
                // Where the road turns straight back on itself the two directions cancel out, and
                // the segment's own direction stands in.
                dir = l > 1e-4f ? dir / l : glm::normalize(glm::vec3(d.x, 0.0f, d.z));
                // The direction turned a quarter to the right: heading +z gives +x. Apart from the
                // fallback it depends on the point and not on the segment, so two neighbouring
                // segments compute the same joint.
                return glm::vec3(dir.z, 0.0f, -dir.x);
            };
            const glm::vec3 ra = acrossAt(i), rb = acrossAt(i + 1);
            const glm::vec3 up(0.0f, kRoadLift, 0.0f), paintUp(0.0f, kPaintLift, 0.0f);
            const float v0 = along, v1 = along + len;
            addUvQuad(road.vertices, road.indices, {a - ra * half + up, b - rb * half + up, b + rb * half + up, a + ra * half + up},
                      {glm::vec2(uLeft, v0), glm::vec2(uLeft, v1), glm::vec2(uRight, v1), glm::vec2(uRight, v0)});
            if (gravel) {
                const glm::vec3 low(0.0f, kGravelLift, 0.0f);
                const float outer = half + kShoulderWidth;
                for (const float s : {-1.0f, 1.0f})
                    addUvQuad(shoulders.vertices, shoulders.indices,
                              {a + ra * (s * half) + low, b + rb * (s * half) + low, b + rb * (s * outer) + low, a + ra * (s * outer) + low},
                              {glm::vec2(0.0f, v0), glm::vec2(0.0f, v1), glm::vec2(kShoulderWidth, v1), glm::vec2(kShoulderWidth, v0)});
            }
            if (lanes > 0) {
                for (const float s : {-1.0f, 1.0f}) {
                    const float o1 = half - 0.25f, o2 = half - 0.45f;
                    addQuad(marks.vertices, marks.indices, a + ra * (s * o1) + paintUp, b + rb * (s * o1) + paintUp,
                            b + rb * (s * o2) + paintUp, a + ra * (s * o2) + paintUp);
                }
                // Dashes between the lanes: 4 m of paint in every 12 m.
                for (int lane = 1; lane < lanes; ++lane) {
                    // Offset of the lane border from the centre: half 6 with 4 lanes gives -3, 0
                    // and 3.
                    const float off = -half + 2.0f * half * static_cast<float>(lane) / static_cast<float>(lanes);
                    // Dashes start at multiples of 12 m along the corridor, not the segment, so
                    // the rhythm holds across joints. A segment from 10 to 22 m gets one at 12,
                    // with t0 = 2/12 and t1 = 6/12. A dash is cut at the end of its segment.
                    for (float s = std::ceil(along / 12.0f) * 12.0f; s < along + len; s += 12.0f) {
                        const float t0 = (s - along) / len, t1 = std::min(1.0f, (s + 4.0f - along) / len);
                        const glm::vec3 p = a + d * t0, q = a + d * t1;
                        const glm::vec3 r = ra + (rb - ra) * t0;
                        addQuad(marks.vertices, marks.indices, p + r * (off - 0.08f) + paintUp, q + r * (off - 0.08f) + paintUp,
                                q + r * (off + 0.08f) + paintUp, p + r * (off + 0.08f) + paintUp);
                    }
                }
            }
            along += len;
            // Checked after whole segments, so a piece can run past 160 m. along keeps counting,
            // so the texture and the dashes go on across pieces.
            if (along - pieceStart > kRoadPiece) {
                pieceStart = along;
                emit(road, marks, shoulders);
            }
        }
        // Emits the rest, so no piece spans two corridors; does nothing if the last piece has just
        // gone out.
        emit(road, marks, shoulders);
    }
    Part none, lines;
    for (std::size_t i = 0; i < stopLines.size(); ++i) {
        const glm::vec4& s = stopLines[i];
        // w is a heading in degrees: 0 faces +z and 90 faces +x. The line lies across it, 0.5 m
        // deep.
        const float h = glm::radians(s.w);
        const glm::vec3 fwd(std::sin(h), 0.0f, std::cos(h)), right(fwd.z, 0.0f, -fwd.x);
        const float len = i < stopLineLengths.size() ? stopLineLengths[i] : 3.0f;
        const glm::vec3 c = glm::vec3(s) - origin + glm::vec3(0.0f, kPaintLift, 0.0f);
        addQuad(lines.vertices, lines.indices, c - right * (len / 2) - fwd * 0.25f, c - right * (len / 2) + fwd * 0.25f,
                c + right * (len / 2) + fwd * 0.25f, c + right * (len / 2) - fwd * 0.25f);
    }
    if (!lines.indices.empty()) {
        auto mesh = std::make_shared<Mesh>("stopLines");
        mesh->addSubmesh(lines.vertices, lines.indices);
        GameObject& o = sc.createObject("StopLines", &gameObject());
        o.addComponent<MeshRenderer>(mesh, paint).setCastShadows(false);
    }
}

void WorldGround::buildWater() {
    // Water only over the chunks where the ground dips to it: elsewhere the ground hides it, and a
    // sheet under the whole map cost every pixel below the horizon a shading it never showed.
    const int cols = std::max(2, columns), rws = std::max(2, rows);
    const float y = waterLevel - transform().position().y;
    // Compared as absolute heights. The margin takes in cells slightly above the water, so the
    // sheet ends under the bank rather than right at the waterline.
    auto wet = [&](int c, int r) { return heights_[static_cast<std::size_t>(r * cols + c)] < waterLevel + kWaterMargin; };
    Part p;
    for (int cr = 0; cr < rws - 1; cr += kChunkCells)
        for (int cc = 0; cc < cols - 1; cc += kChunkCells) {
            // Start values that any wet cell replaces: cells (3, 5) and (7, 6) give lo (3, 5) and
            // hi (8, 7). A chunk with none leaves hi at -1 and is skipped.
            glm::ivec2 lo(cols, rws), hi(-1, -1);
            for (int r = cr; r < std::min(cr + kChunkCells, rws - 1); ++r)
                for (int c = cc; c < std::min(cc + kChunkCells, cols - 1); ++c)
                    if (wet(c, r) || wet(c + 1, r) || wet(c, r + 1) || wet(c + 1, r + 1)) {
                        lo = glm::min(lo, glm::ivec2(c, r));
                        hi = glm::max(hi, glm::ivec2(c + 1, r + 1));
                    }
            if (hi.x < 0) continue;
            const float x0 = static_cast<float>(lo.x) * spacing, z0 = static_cast<float>(lo.y) * spacing,
                        x1 = static_cast<float>(hi.x) * spacing, z1 = static_cast<float>(hi.y) * spacing;
            addQuad(p.vertices, p.indices, {x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0});
        }
    if (p.indices.empty()) return;
    auto mesh = std::make_shared<Mesh>("water");
    mesh->addSubmesh(p.vertices, p.indices);
    GameObject& o = scene().createObject("Water", &gameObject());
    o.addComponent<MeshRenderer>(mesh, material(waterColor, 0.8f)).setCastShadows(false);
}

}  // namespace bh
