/*
 * Turns the argument vector into one Options value, or into no value and an error sentence.
 * ParseOptions walks the arguments once, left to right, and fills a local Options; two small
 * helpers do the strict conversion of numbers and sizes. Rules that tie two options together wait
 * until the walk is over, so options may come in any order. The first problem ends the parse, and
 * nothing here prints or exits: that is left to the caller.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace app {
namespace {
// The whole text must be the number. from_chars skips no leading blanks and reports overflow as an
// error, and the pointer test refuses leftovers: "12" passes, "12x" stops at the x and fails. In
// that case out already holds 12, so a caller must not use it after false.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

// Splits at the first lowercase x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves
// "720x2" for the height and fails. Each side must be 1 to 16384, so a width of 0 can go on
// meaning that no size was given.
bool ParseSize(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 &&
         h <= 16384;
}
}  // namespace

// One literal joined from its lines, so the pointer stays valid for the whole run. A new option
// needs a branch in ParseOptions and a line here; nothing links the two.
const char* UsageText() {
  return "Usage: quorvella [options]\n"
         "  --headless            no window and no sound device; virtual time (1/60 s frames)\n"
         "  --frames N            stop after N frames\n"
         "  --automation          read JSON requests on standard input, answer on standard output\n"
         "  --seed N              seed of the random source (default: from the system)\n"
         "  --data-dir DIR        where the player's files live (default: $QUORVELLA_DATA_DIR,\n"
         "                        else $XDG_DATA_HOME/quorvella, else ~/.local/share/quorvella)\n"
         "  --size WxH            window or screen size in pixels (default 1920x1080, fitted);\n"
         "                        narrower than 4:3: the game at 4:3 between black bars\n"
         "  --screenshot FILE     write a PNG of the frame (windowed only)\n"
         "  --screenshot-at SECS  when to take it, in seconds after the start (default 0)\n"
         "  --redraw-every-frame  windowed: draw every frame, even one that is the same as the\n"
         "                        frame on screen (by default an unchanged frame is skipped)\n"
         "  --simulate-throws N   headless: throw the dice N times and print the figures as JSON\n"
         "  --pull KIND           of the simulated throws: instant (default) or drag\n"
         "  --autoplay N          headless: play N whole turns as a robot player, print a summary\n"
         "                        as JSON (a fresh temporary data directory unless --data-dir)\n"
         "  --ledger FILE         of the autoplay: append the coins and pots after each turn to\n"
         "                        FILE, one JSON line per turn\n"
         "  --record-mix FILE     write the final sound mix to FILE as 16-bit WAV (headless: mixed\n"
         "                        in the virtual time)\n"
         "  --clock TIME          start at this local time, YYYY-MM-DDTHH:MM:SS (default: now);\n"
         "                        headless, the clock then runs with the virtual time\n"
         "  --help                this text\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Captures i by reference, so taking a value also moves the loop past it. The next argument is
    // taken whatever it looks like: "--frames -5" reaches the range check and gets its message.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--automation") {
      o.automation = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--redraw-every-frame") {
      o.redrawEveryFrame = true;
    } else if (arg == "--frames") {
      long long n = 0;
      if (!value(v)) return std::nullopt;
      // Zero is accepted and differs from an empty optional: 0 stops before the first headless
      // frame, empty sets no limit.
      if (!ParseNumber(v, n) || n < 0) {
        error = "--frames needs a whole number of frames, not \"" + v + "\"";
        return std::nullopt;
      }
      o.frames = n;
    } else if (arg == "--seed") {
      std::uint64_t n = 0;
      if (!value(v)) return std::nullopt;
      // No range check is needed: the unsigned type takes all 64 bits, and from_chars refuses a
      // minus sign for it.
      if (!ParseNumber(v, n)) {
        error = "--seed needs a whole number, not \"" + v + "\"";
        return std::nullopt;
      }
      o.seed = n;
    } else if (arg == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
      // Empty stands for the default directory elsewhere, so an empty value is refused instead of
      // silently selecting the player's own files.
      if (o.dataDir.empty()) {
        error = "--data-dir needs a directory";
        return std::nullopt;
      }
    } else if (arg == "--size") {
      if (!value(v)) return std::nullopt;
      if (!ParseSize(v, o.width, o.height)) {
        error = "--size needs WIDTHxHEIGHT in pixels, such as 1280x720, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (arg == "--screenshot") {
      if (!value(o.screenshotPath)) return std::nullopt;
    } else if (arg == "--screenshot-at") {
      if (!value(v)) return std::nullopt;
      char* end = nullptr;
      o.screenshotAt = std::strtod(v.c_str(), &end);
      // Empty text needs its own test, because strtod then leaves end on the terminator as if all
      // was read. The negated comparison also refuses "nan", which a test for less than 0 would
      // let through.
      if (v.empty() || *end != '\0' || !(o.screenshotAt >= 0)) {
        error = "--screenshot-at needs seconds, such as 2.5, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (arg == "--simulate-throws" || arg == "--autoplay") {
      long long n = 0;
      if (!value(v)) return std::nullopt;
      const bool throws = arg == "--simulate-throws";
      if (!ParseNumber(v, n) || n < 1) {
        error = arg + " needs a number of " + (throws ? "throws" : "turns") + " of 1 or more, not \"" + v + "\"";
        return std::nullopt;
      }
      (throws ? o.simulateThrows : o.autoplay) = n;
    } else if (arg == "--record-mix") {
      if (!value(o.mixFile)) return std::nullopt;
    } else if (arg == "--ledger") {
      if (!value(o.ledger)) return std::nullopt;
    } else if (arg == "--pull") {
      if (!value(o.pull)) return std::nullopt;
      // main dereferences the result of PullFromName unchecked, so a name added here must be one
      // that function knows.
      if (o.pull != "instant" && o.pull != "drag") {
        error = "--pull needs instant or drag, not \"" + o.pull + "\"";
        return std::nullopt;
      }
    } else if (arg == "--clock") {
      if (!value(v)) return std::nullopt;
      o.clock = engine::DateTime::FromIso(v, engine::DateTimeKind::Local);
      if (!o.clock) {
        error = "--clock needs a local time such as 2026-12-25T08:00:00, not \"" + v + "\"";
        return std::nullopt;
      }
    } else {
      // Names are matched whole, so "--frames=5" and stray words end up here too.
      error = "unknown option \"" + arg + "\"";
      return std::nullopt;
    }
  }
  // Checked after the loop so that "--autoplay 5 --headless" is valid although --headless comes
  // last.
  if ((o.simulateThrows || o.autoplay) && !o.headless) {
    error = std::string(o.simulateThrows ? "--simulate-throws" : "--autoplay") + " runs without a window (add --headless)";
    return std::nullopt;
  }
  if (!o.ledger.empty() && !o.autoplay) {
    error = "--ledger records the turns of --autoplay";
    return std::nullopt;
  }
  // main returns after the throws, so the autoplay would never be reached.
  if (o.simulateThrows && o.autoplay) {
    error = "--simulate-throws and --autoplay cannot be used together";
    return std::nullopt;
  }
  if (o.headless && !o.screenshotPath.empty()) {
    error = "--screenshot needs a window (it cannot be used with --headless)";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
