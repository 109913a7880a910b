/*
 * Turns text into a clip by running espeak-ng as a child process that writes a WAV file to the
 * temp directory, then loading that file and deleting it. Each call looks the program up on PATH
 * again, so an install or removal in the meantime is noticed. speak blocks until the child has
 * exited.
 */
#include "platform/audio/Speech.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/audio/AudioClip.h"

extern char** environ;

namespace bh {

namespace {
// With PATH unset it looks in /usr/bin, then /bin. Empty entries are skipped and the first
// executable match wins; an empty result means not found.
std::string findOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::string candidate = dir + "/" + std::string(program);
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}
}  // namespace

bool Speech::available() { return !findOnPath("espeak-ng").empty(); }

std::shared_ptr<AudioClip> Speech::speak(const std::string& text, const std::string& name, std::string& error) {
    const std::string program = findOnPath("espeak-ng");
    if (program.empty()) {
        error = "espeak-ng is not installed";
        return nullptr;
    }
    std::error_code ec;
    const auto file = std::filesystem::temp_directory_path(ec) / ("backhaul-speech-" + std::to_string(::getpid()) + ".wav");
    const std::string out = file.string();
    // Run it directly, not through a shell: the text is never parsed as a command.
    std::string a0 = program, a1 = "-w", a2 = out, a3 = "-s", a4 = "150", a5 = text;
    // argv takes writable pointers, hence the named strings, and must end with a null.
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        error = "cannot start espeak-ng";
        return nullptr;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The exit code means something only after a normal exit, so a child ended by a signal is
    // sorted out first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "espeak-ng failed";
        std::filesystem::remove(file, ec);
        return nullptr;
    }
    auto loaded = AudioClip::loadWav(out, error);
    std::filesystem::remove(file, ec);
    if (!loaded) return nullptr;
    return std::make_shared<AudioClip>(name, loaded->samples(), loaded->sampleRate());
}

}  // namespace bh
