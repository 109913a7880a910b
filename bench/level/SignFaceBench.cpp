// Baking a junction sign's face (three names with arrows) from the game's font, as each named
// sign of a map does once when its scene is made.
#include <benchmark/benchmark.h>

#include <string>

#include "game/world/SignText.h"
#include "platform/render/Font.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Texture.h"

namespace {

void BM_SignFaceBake(benchmark::State& state) {
    bh::FontLibrary fonts(std::string(BACKHAUL_SOURCE_DIR) + "/content/fonts");
    auto font = fonts.defaultFont();
    if (!font) {
        state.SkipWithError("no font");
        return;
    }
    const int wide = 320, tall = static_cast<int>(320.0f * (0.62f * 3 + 0.3f) / 3.6f);
    for (auto _ : state) {
        auto t = bh::SignText::bake(*font, {"Lakeside Port", "Quarry", "Harbour Cross"}, {-90.0f, 0.0f, 90.0f}, wide, tall,
                                    {0.12f, 0.48f, 0.3f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
        benchmark::DoNotOptimize(t->pixels().data());
    }
}
BENCHMARK(BM_SignFaceBake)->Unit(benchmark::kMillisecond);

}  // namespace
