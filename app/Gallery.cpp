/*
 * Writes a yard scene as JSON text, loads it through the content library and photographs the
 * models one after another into two PNG sheets. The list from models() ties the steps together:
 * entry i becomes the object "Model" plus i, and i also decides the sheet and cell of its picture.
 * Time passes only as runGallery advances the manual clock and runs a frame. A failed load or
 * picture ends the run with status 1 before any sheet is written.
 */
#include "app/Gallery.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Platform.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneLoadJob.h"
#include "platform/core/Clock.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoading.h"
#include "platform/render/CapturedImage.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/core/Transform.h"

namespace bh::app {

namespace {

using nlohmann::json;

// The first sheet is laid out for these counts: at 4 columns the trucks fill rows 0 and 1, and the
// trailers take rows 2 and 3. A ninth truck would land on the trailers' first row, and a ninth
// trailer on row 4, past the end of the sheet.
constexpr int kTrucks = 8, kTrailers = 6;
constexpr int kColumns = 4;
constexpr float kSpacing = 40.0f;  // m between the models on the yard
// The traffic's cars, on a sheet of their own beside the first.
const char* const kTrafficCars[] = {"Hatchback", "HatchbackBlue", "Saloon",     "SaloonBlack", "Estate",
                                    "EstateWhite", "Suv",         "SuvRed",     "Pickup",      "PickupOrange",
                                    "PickupTrailer", "Van",       "VanYellow",  "Bus"};
constexpr int kTrafficColumns = 5;
// The rows of models lie 200 m apart and the yard's fog ends at 160 m, so the next row is beyond
// the fog.
constexpr float kTrafficRow = 400.0f;  // m down the yard from the trucks

struct Model {
    std::string templ;
    glm::vec3 at;
    glm::vec3 middle;  // what the camera aims at, from the model's origin
    float distance;    // m from the camera to the middle
};

// The order is part of the contract with runGallery, which tells the kinds apart by index: 0 to 7
// are trucks, 8 to 13 trailers, and the cars start at 14.
std::vector<Model> models() {
    std::vector<Model> m;
    for (int i = 0; i < kTrucks; ++i)
        m.push_back({"trucks/Truck" + std::to_string(i), {kSpacing * static_cast<float>(i), 0.0f, 0.0f}, {0.0f, 1.9f, 2.2f}, 13.0f});
    for (int i = 0; i < kTrailers; ++i)
        m.push_back({"trailers/Trailer" + std::to_string(i), {kSpacing * static_cast<float>(i), 0.0f, 200.0f}, {0.0f, 2.0f, -5.4f}, 21.0f});
    // The cars are framed by their own size once they stand (distance 0 until then).
    int k = 0;
    for (const char* car : kTrafficCars)
        m.push_back({std::string("traffic/") + car, {kSpacing * static_cast<float>(k++), 0.0f, kTrafficRow}, {0.0f, 0.0f, 0.0f}, 0.0f});
    return m;
}

// The box round what `model` draws, in the world.
Bounds drawnBox(const GameObject& model) {
    // The box starts inside out, with min above max, so the first corner pulls both ends to
    // itself.
    Bounds out{glm::vec3(1e30f), glm::vec3(-1e30f)};
    for (const MeshRenderer* r : model.getComponentsInChildren<MeshRenderer>()) {
        if (!r->gameObject().activeInHierarchy() || !r->mesh()) continue;
        const Bounds& b = r->mesh()->bounds();
        const Transform& t = r->transform();
        // All eight corners are transformed because under a rotation any of them can become the
        // outermost. The bits of the number pick the ends: corner 5 is max x, min y, max z.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y, (corner & 4) ? b.max.z : b.min.z);
            const glm::vec3 q = t.transformPoint(p);
            out.min = glm::min(out.min, q);
            out.max = glm::max(out.max, q);
        }
    }
    return out;
}

// In these nested braces the JSON library makes an object of a list whose elements are all pairs
// starting with a string, and an array of other lists. A pair of braces more or less can therefore
// change the shape of the scene and still compile.
std::string yard(const std::vector<Model>& ms) {
    json objects = json::array();
    objects.push_back({{"name", "Environment"},
                       {"components",
                        {{{"type", "Environment"},
                          {"fields",
                           {{"skyTop", "#5d8fcf"}, {"skyHorizon", "#dfe8ef"}, {"ambientSky", {0.5, 0.53, 0.6}},
                            {"ambientGround", {0.3, 0.28, 0.25}}, {"fog", true}, {"fogColor", "#dfe8ef"}, {"fogStart", 70},
                            {"fogEnd", 160}}}}}}});
    objects.push_back({{"name", "Sun"},
                       {"transform", {{"rotation", {40, 215, 0}}}},
                       {"components",
                        {{{"type", "Light"},
                          {"fields", {{"type", "Directional"}, {"color", "#fff3df"}, {"intensity", 1.15}, {"shadows", true}, {"shadowStrength", 0.7}}}}}}});
    // The box is 2 m high with its centre 1 m down, so its top is at height 0, where the models
    // are placed. It reaches 1000 m each way, and the last car stands at x = 520.
    objects.push_back({{"name", "Ground"},
                       {"transform", {{"position", {0, -1, 0}}}},
                       {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {2000, 2, 2000}}}}}}},
                       {"children",
                        {{{"name", "Visual"},
                          {"transform", {{"scale", {2000, 2, 2000}}}},
                          {"components",
                           {{{"type", "MeshRenderer"},
                             {"fields", {{"mesh", "box"}, {"materials", {{{"shader", "Lit"}, {"color", "#b4b0a6"}, {"smoothness", 0.2}}}}}}}}}}}}});
    // runGallery finds the camera again by this name.
    objects.push_back({{"name", "GalleryCamera"},
                       {"tag", "MainCamera"},
                       {"components", {{{"type", "Camera"}, {"fields", {{"fieldOfView", 30}, {"nearClip", 0.5}, {"farClip", 400}}}}}}});
    for (std::size_t i = 0; i < ms.size(); ++i) {
        json o = {{"template", ms[i].templ}, {"name", "Model" + std::to_string(i)}, {"transform", {{"position", {ms[i].at.x, ms[i].at.y, ms[i].at.z}}}}};
        // A traffic car is carried along its lane by the traffic; parked here it is held where it stands.
        if (ms[i].templ.rfind("traffic/", 0) == 0)
            o["overrides"] = json::array({{{"path", ""}, {"component", "RigidBody"}, {"fields", {{"isKinematic", true}}}}});
        objects.push_back(std::move(o));
    }
    return json{{"name", "Gallery"}, {"objects", objects}}.dump();
}

// Every camera but the gallery's is put away, so the models' own views do not draw.
void onlyTheGalleryCamera(Scene& scene, GameObject& gallery) {
    for (const auto& o : scene.objects())
        if (o.get() != &gallery && o->getComponent<Camera>()) o->setActive(false);
}

long long trianglesOf(const GameObject& model) {
    long long n = 0;
    for (const MeshRenderer* r : model.getComponentsInChildren<MeshRenderer>())
        if (r->gameObject().activeInHierarchy() && r->enabled() && r->mesh()) n += static_cast<long long>(r->mesh()->triangleCount());
    return n;
}

// The picture shrunk by box filtering into the sheet's cell at `cx`, `cy`.
void paste(const CapturedImage& from, CapturedImage& sheet, int cx, int cy, int cellW, int cellH) {
    // Each pixel of the cell averages its own block of the picture, and neighbouring blocks meet
    // without gap or overlap when shrinking. From a picture 1280 wide to a cell 360 wide, the
    // first pixel takes columns 0 to 2 and the second 3 to 6. The max() keeps a block at least one
    // pixel wide if the picture is smaller than the cell.
    for (int y = 0; y < cellH; ++y)
        for (int x = 0; x < cellW; ++x) {
            const int x0 = x * from.width / cellW, x1 = std::max(x0 + 1, (x + 1) * from.width / cellW);
            const int y0 = y * from.height / cellH, y1 = std::max(y0 + 1, (y + 1) * from.height / cellH);
            int sum[4] = {0, 0, 0, 0}, count = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx, ++count)
                    for (int c = 0; c < 4; ++c) sum[c] += from.rgba[static_cast<std::size_t>((sy * from.width + sx) * 4 + c)];
            for (int c = 0; c < 4; ++c)
                sheet.rgba[static_cast<std::size_t>(((cy + y) * sheet.width + cx + x) * 4 + c)] =
                    static_cast<std::uint8_t>(sum[c] / std::max(count, 1));
        }
}

}  // namespace

// The slash stays with the folder part: "out/sheet.png" gives "out/traffic-cars.png", and a bare
// "sheet.png" gives "traffic-cars.png".
std::string trafficSheetBeside(const std::string& sheet) {
    const std::size_t slash = sheet.find_last_of('/');
    return (slash == std::string::npos ? std::string() : sheet.substr(0, slash + 1)) + "traffic-cars.png";
}

// o.gallery must hold a path: it is dereferenced without a check once the pictures are done.
int runGallery(const Options& o, Runtime& runtime, ContentLibrary& content, ManualClock& clock, std::ostream& out,
               std::ostream& err) {
    Platform platform(runtime, o, out);
    platform.addOutputSystems();
    if (!platform.windowed()) {
        err << "--gallery needs a window or an offscreen frame to draw in\n";
        return 1;
    }
    const std::vector<Model> ms = models();
    auto job = content.startLoadFromText("gallery", yard(ms), runtime);
    // The load is made of steps; with no frames to show meanwhile they run back to back. The error
    // is looked at before the scene is taken from the job.
    while (!job->step()) {
    }
    if (!job->error().empty()) {
        err << job->error() << '\n';
        return 1;
    }
    Scene& scene = runtime.adoptScene(job->take());
    auto frame = [&] {
        // A fixed step makes the 90 settling frames 1.5 s of game time, however fast the machine
        // is.
        clock.advance(1.0 / 60.0);
        runtime.frame();
    };
    // The rigs settle on their wheels and legs.
    for (int i = 0; i < 90; ++i) frame();
    GameObject* camera = scene.find("/GalleryCamera");
    if (!camera) return 1;
    onlyTheGalleryCamera(scene, *camera);

    // About 16:9. paste scales width and height separately, so a picture of another shape would
    // come out stretched.
    const int cellW = 360, cellH = 203;
    auto blankSheet = [&](int columns, int rows) {
        CapturedImage sheet;
        sheet.width = cellW * columns;
        sheet.height = cellH * rows;
        // Filled with opaque white, which is what cells without a picture keep, such as the last
        // two of the trailers' second row.
        sheet.rgba.assign(static_cast<std::size_t>(sheet.width * sheet.height * 4), 255);
        return sheet;
    };
    const int cars = static_cast<int>(std::size(kTrafficCars));
    CapturedImage sheet = blankSheet(kColumns, 4);
    // The row count is rounded up: 14 cars in 5 columns give 18 / 5 = 3 rows, with one cell left
    // over.
    CapturedImage traffic = blankSheet(kTrafficColumns, (cars + kTrafficColumns - 1) / kTrafficColumns);
    // One angle for all: from the front right, a little above, as a buyer walks up to it.
    const glm::vec3 toCamera = glm::normalize(glm::vec3(0.95f, 0.42f, 1.0f));
    for (std::size_t i = 0; i < ms.size(); ++i) {
        GameObject* model = scene.find("/Model" + std::to_string(i));
        if (!model) continue;
        // Goes through the model's present transform, so the aim follows it to where it has
        // settled.
        glm::vec3 middle = model->transform().transformPoint(ms[i].middle);
        float distance = ms[i].distance;
        if (distance <= 0.0f) {
            // Framed by its size: a 4.5 m car fills the frame as a truck fills its own.
            const Bounds box = drawnBox(*model);
            middle = box.center();
            // The distance grows with the box's diagonal: 5 m gives 7.25 m. A diagonal of 4 m
            // would give 5.8 m and is raised to 7.
            distance = std::max(7.0f, 1.45f * glm::length(box.max - box.min));
        }
        // toCamera has length 1, so distance is in metres. The position is set before the camera
        // is turned, since the direction to the middle depends on it.
        camera->transform().setPosition(middle + toCamera * distance);
        camera->transform().lookAt(middle);
        // The request goes in before the frame it is meant for, and the picture is collected after
        // that frame.
        platform.render().requestCapture();
        frame();
        CapturedImage shot;
        if (!platform.render().takeCapture(shot) || shot.empty()) {
            err << "--gallery: the renderer gave no picture\n";
            return 1;
        }
        const int n = static_cast<int>(i);
        if (n < kTrucks + kTrailers) {
            const bool truck = n < kTrucks;
            const int slot = truck ? n : n - kTrucks;
            // Trailer 5 has index 13 and slot 5, which puts it in row 2 + 1 = 3, column 1.
            const int row = truck ? slot / kColumns : 2 + slot / kColumns, column = slot % kColumns;
            paste(shot, sheet, column * cellW, row * cellH, cellW, cellH);
        } else {
            // Cars count from 0 again on their own sheet: index 20 is slot 6, so row 1, column 1.
            const int slot = n - kTrucks - kTrailers;
            paste(shot, traffic, (slot % kTrafficColumns) * cellW, (slot / kTrafficColumns) * cellH, cellW, cellH);
        }
        out << "gallery: " << ms[i].templ << " " << trianglesOf(*model) << " triangles\n";
    }
    // writePng returns a message, empty on success. The main sheet goes first, so it is already
    // written if the traffic sheet then fails.
    if (std::string e = sheet.writePng(*o.gallery); !e.empty()) {
        err << e << '\n';
        return 1;
    }
    const std::string trafficFile = trafficSheetBeside(*o.gallery);
    if (std::string e = traffic.writePng(trafficFile); !e.empty()) {
        err << e << '\n';
        return 1;
    }
    out << "gallery: written " << trafficFile << '\n';
    out << "gallery: written " << *o.gallery << '\n' << std::flush;
    return 0;
}

}  // namespace bh::app
