// Bakes the game's pictures and sounds at build time, into the folder given as the first
// argument: sounds/<name>.wav for every sound, and pictures/<key>.png for every picture the
// game draws at the default window size from launch through the main menu to a run in play
// (the game itself, headless, on a manual clock and a fixed random seed). The same sources
// give the same files. The game loads these files instead of drawing and synthesising.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/host/host.h"
#include "engine/input/input.h"
#include "engine/render/image_file.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/ui_query.h"
#include "game/art/game_sounds.h"
#include "game/boot/game_registration.h"
#include "game/play/game_controller.h"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60;

bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool BakeSounds(const fs::path& folder) {
  for (const auto& recipe : game::GameSounds::Recipes()) {
    if (!WriteFile(folder / recipe.file, recipe.make().ToWav())) {
      std::fprintf(stderr, "art_baker: cannot write %s\n", (folder / recipe.file).c_str());
      return false;
    }
  }
  return true;
}

template <class Done>
bool RunUntil(engine::Host& host, Done done, double limitSeconds) {
  for (double t = 0; t < limitSeconds; t += kFrame) {
    if (done()) return true;
    host.Step(kFrame);
  }
  return done();
}

void RunFor(engine::Host& host, double seconds) {
  for (double t = 0; t < seconds; t += kFrame) host.Step(kFrame);
}

// Plays the game from launch to a few seconds of a run, drawing every frame, so that every
// picture of those screens is drawn once into the process-wide image store.
bool PlayTheScreens(const fs::path& dataDir) {
  setenv("DIGGER_FAKE_SERVER", "1", 1);
  setenv("DIGGER_PROBE_URL", "http://127.0.0.1:1/probe", 1);
  engine::HostConfig config;
  config.headless = true;
  config.manualClock = true;
  config.dataDir = dataDir;
  config.audio.openDevice = false;
  engine::Host host(config);
  engine::Random::InitState(20261230u);
  game::RegisterGame();
  engine::SceneManager::LoadScene(game::FirstSceneName());
  const char* start = "MainMenuPanel/StartButton";
  if (!RunUntil(
          host, [&] { return engine::UiQuery::ScreenRect(start).has_value(); }, 60)) {
    std::fprintf(stderr, "art_baker: the main menu did not show\n");
    return false;
  }
  RunFor(host, 1.0);
  const auto rect = engine::UiQuery::ScreenRect(start);
  if (!rect) return false;
  const engine::Vec2 at{rect->x + rect->width / 2, rect->y + rect->height / 2};
  engine::Input::SimulateMouseMove(at);
  engine::Input::SimulateMouseDown(at);
  host.Step(kFrame);
  engine::Input::SimulateMouseUp(at);
  host.Step(kFrame);
  auto playing = [] {
    auto* controller = Bellmoor::GameController::Instance();
    return controller && controller->isPlay;
  };
  if (!RunUntil(host, playing, 10)) {
    std::fprintf(stderr, "art_baker: the run did not start\n");
    return false;
  }
  RunFor(host, 4.0);
  host.Quit();
  return true;
}

bool BakePictures(const fs::path& folder) {
  std::map<std::string, const engine::PixelImage*> sorted;
  engine::TextureCache::ForEachImage(
      [&](const std::string& key, const engine::PixelImage& image) { sorted[key] = &image; });
  for (const auto& [key, image] : sorted) {
    const fs::path file = folder / engine::TextureCache::BakedFileName(key);
    if (!engine::SaveImagePng(*image, file.string())) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: art_baker OUTPUT_FOLDER\n");
    return 2;
  }
  const fs::path out = argv[1];
  engine::Log::SetConsoleEnabled(false);
  // Everything is drawn and synthesised here, never read from an earlier bake.
  engine::TextureCache::SetBakedFolder({});
  std::error_code ec;
  fs::remove_all(out / "pictures", ec);
  fs::remove_all(out / "sounds", ec);
  fs::create_directories(out / "pictures");
  fs::create_directories(out / "sounds");
  const fs::path data = out / "baker-data";
  fs::remove_all(data, ec);
  if (!BakeSounds(out / "sounds") || !PlayTheScreens(data) || !BakePictures(out / "pictures")) {
    return 1;
  }
  fs::remove_all(data, ec);
  std::ofstream(out / "baked.stamp") << "baked\n";
  return 0;
}
