/*
 * Turns the argument list into Options, or into one message in ParseResult.error. A leading
 * subcommand word is taken first; then a single loop walks the flags, sharing its index with the
 * helper that fetches their values. The loop ends at the first error, and the checks between flags
 * run only while there is none, so the caller gets one message at a time. Nothing is opened or
 * started here: paths are stored as text, and numbers are checked for form and range.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace bh::app {

namespace {

std::optional<double> number(const std::string& text) {
    double v = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // from_chars stops at the first character it cannot use, so "2x" parses as 2 but leaves ptr
    // short of end and is refused. It also accepts "inf" and "nan", which is why the finite check
    // is needed.
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A whole number from `lowest` to the largest int, as --scene and --camera take it: the text may
// write it as a number of any form ("2", "2.0"). Otherwise the message for `flag`, which says
// what `wants` and, for a whole number past the int range, the range.
std::optional<int> wholeNumber(const std::string& flag, const std::string& wants, const std::string& text, int lowest,
                               std::string& error) {
    const auto n = number(text);
    // floor leaves a whole number as it is, so "2.0" and "2e0" pass while "2.5" is refused. The
    // test of n comes first because the others dereference it.
    if (!n || std::floor(*n) != *n || *n < lowest) {
        error = flag + " needs " + wants + ", not \"" + text + "\"";
        return std::nullopt;
    }
    // This has to come before the cast: converting a double outside the int range is undefined.
    // The largest int fits a double exactly, so the comparison is exact too. "1e10" is whole and
    // gets this message, not the one above.
    if (*n > std::numeric_limits<int>::max()) {
        error = flag + " needs " + wants + " from " + std::to_string(lowest) + " to " +
                std::to_string(std::numeric_limits<int>::max()) + ", not \"" + text + "\"";
        return std::nullopt;
    }
    return static_cast<int>(*n);
}

}  // namespace

// The raw string ends at the first closing parenthesis directly followed by a double quote, so the
// help text must not contain that pair. Line breaks and spaces in it are printed as they stand.
std::string usage() {
    return R"(Usage: backhaul [options]
       backhaul profile dump | get KEY | set KEY int|float|string VALUE  [--profile PATH]
       backhaul jobs  [--content DIR]   print the table of every job the build list holds

Options:
  --headless          run without a window or sound
  --fullscreen        open the window full screen
  --screenshot FILE   with --seconds: write what the window shows then to FILE (PNG); without
                      a display the frame is drawn offscreen
  --gallery FILE      draw every truck and trailer from the same angle on one contact sheet,
                      write it to FILE (PNG) and the traffic's cars to traffic-cars.png beside
                      it, print each model's triangles, and exit
  --seconds S         stop after S seconds of game time
  --fixed-dt [DT]     step every frame by DT seconds (default 1/60) instead of the wall clock,
                      as fast as the machine allows
  --scene N           start at build index N instead of the splash (0)
  --autopilot         a computer player drives the job of the level (the --scene, or the saved
                      job the splash resumes) through the on-screen controls, prints a summary
                      and exits: 0 when the job is finished, 3 when it gives up (15 minutes of
                      game time at most)
  --script FILE       a scripted player plays the steps of FILE ({"steps": [...]}: tap,
                      wait, waitScene, expectText, expectKey, expectTruck) through the same
                      touches a player makes; exits 0 when all are done, 4 when one fails, 1
                      when FILE is broken. With --autopilot the computer player drives every
                      job the script starts
  --camera N          the player's truck starts in its view N: 0 the chase camera, 1 the cabin
                      (the Camera button or the C key switch views while driving)
  --top-down M        a debug view straight down from M metres above the player's truck, without
                      fog or the HUD, to see the map from above
  --profile PATH      use this profile file instead of the default one
  --stats             at exit, print the frames counted, the median, 99th percentile and
                      longest wall time and main-thread CPU time of a frame, the
                      graphics preset and the first frame of each scene
  --content DIR       read the content (scenes, templates, fonts, settings) from DIR instead of
                      the content folder beside the game (content/, or ../share/backhaul/content)
  --help              show this text
)";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Moves the caller's index onto the value, so the loop's own step then lands on the next flag.
    // Whatever follows is taken as the value, even if it starts with dashes. On failure the error
    // is already set and the caller has nothing to add.
    auto needValue = [&](std::size_t& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            r.error = flag + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    std::size_t i = 0;
    // The word itself stays at index 0, so a size below 2 means that no command followed. "profile
    // get KEY --profile P" stores profile, get and KEY, and the flag loop starts at --profile. The
    // command's name and the number of its operands are not checked here.
    if (!args.empty() && args[0] == "profile") {
        o.profileCommand.push_back("profile");
        i = 1;
        // The subcommand and its operands come first; flags may follow.
        while (i < args.size() && !args[i].starts_with("--")) o.profileCommand.push_back(args[i++]);
        if (o.profileCommand.size() < 2) r.error = "profile needs a command: dump, get or set";
    } else if (!args.empty() && args[0] == "jobs") {
        // No operands are collected for this one: a plain word after it reaches the loop and is
        // refused as an unknown option.
        o.jobsTable = true;
        i = 1;
    }
    for (; i < args.size() && r.error.empty(); ++i) {
        // The reference stays on the flag after needValue has moved i, so later messages still
        // name the flag and not its value.
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--screenshot") {
            auto v = needValue(i, a);
            if (v) o.screenshot = *v;
        } else if (a == "--gallery") {
            auto v = needValue(i, a);
            if (v) o.gallery = *v;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad flag further along still gives an error beside
            // help.
            o.help = true;
        } else if (a == "--seconds") {
            auto v = needValue(i, a);
            // The error is set by now; leaving the loop keeps the empty optional from being
            // dereferenced below.
            if (!v) break;
            auto n = number(*v);
            if (!n || *n < 0) r.error = "--seconds needs a number of seconds, not \"" + *v + "\"";
            else o.seconds = *n;
        } else if (a == "--fixed-dt") {
            // The default is set first because the value is optional. In "--fixed-dt --stats" the
            // next word is no number, so i stays and the loop reads --stats as a flag. In
            // "--fixed-dt 0.02" the number replaces the default and is skipped. A number outside
            // the range is an error, not a word left for the loop; exactly 1 is still allowed.
            o.fixedDelta = 1.0 / 60.0;
            if (i + 1 < args.size()) {
                if (auto n = number(args[i + 1])) {
                    if (*n <= 0 || *n > 1) {
                        r.error = "--fixed-dt needs a frame length between 0 and 1 s";
                        break;
                    }
                    o.fixedDelta = *n;
                    ++i;
                }
            }
        } else if (a == "--scene") {
            auto v = needValue(i, a);
            if (!v) break;
            // wholeNumber writes its message straight into r.error, which ends the loop, so the
            // empty result needs no branch here.
            if (auto n = wholeNumber(a, "a build index", *v, 0, r.error)) o.scene = *n;
        } else if (a == "--camera") {
            auto v = needValue(i, a);
            if (!v) break;
            if (auto n = wholeNumber(a, "a view number (0 chase, 1 cabin)", *v, 0, r.error)) o.camera = *n;
        } else if (a == "--top-down") {
            auto v = needValue(i, a);
            if (!v) break;
            if (auto n = wholeNumber(a, "a height in metres", *v, 1, r.error)) o.topDown = *n;
        } else if (a == "--profile") {
            auto v = needValue(i, a);
            if (v) o.profile = *v;
        } else if (a == "--script") {
            auto v = needValue(i, a);
            if (v) o.script = *v;
        } else if (a == "--content") {
            auto v = needValue(i, a);
            if (v) o.contentDir = *v;
        } else {
            r.error = "unknown option \"" + a + "\" (see --help)";
        }
    }
    // These wait until the loop is over because the flags may come in any order. The first message
    // stands: --screenshot with --headless and no --seconds is told about --headless.
    if (r.error.empty() && o.screenshot && o.headless) r.error = "--screenshot needs the window; leave out --headless";
    if (r.error.empty() && o.gallery && o.headless) r.error = "--gallery needs the window; leave out --headless";
    // Tests whether --seconds was given, not its size, so "--seconds 0" satisfies it.
    if (r.error.empty() && o.screenshot && !o.seconds) r.error = "--screenshot needs --seconds to say when";
    return r;
}

}  // namespace bh::app
