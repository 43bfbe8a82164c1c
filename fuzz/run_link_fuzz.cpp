// A shared run's link on any bytes: unpacking never crashes, overflows or grows past a run's
// size; a refusal always comes with a one-line message; and a run it accepts is written back
// as a text that reads back as the very same run. The first byte picks what the rest is: a
// link (base64url of raw deflate), or a run's text as it is after inflating.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/share_link.h"
#include "core/run_record.h"

namespace {

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "run link fuzz: %s\n", what);
    std::abort();
}

bool same(const velkoran::RunRecord& a, const velkoran::RunRecord& b) {
    return a.play == b.play && a.level == b.level && a.random == b.random &&
           a.invincible == b.invincible && a.diamonds == b.diamonds && a.skins == b.skins &&
           a.finish_frame == b.finish_frame && a.time == b.time && a.last_frame == b.last_frame &&
           a.script == b.script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool as_link = data[0] & 1;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string why;
    const auto run =
        as_link ? velkoran::unpack_run(rest, &why) : velkoran::read_run_text(rest, &why);
    if (!run) {
        if (why.empty()) fault("refused without a message");
        if (why.find('\n') != std::string::npos) fault("a message of more than one line");
        return 0;
    }
    const std::string text = velkoran::run_text(*run);
    std::string again_why;
    const auto again = velkoran::read_run_text(text, &again_why);
    if (!again) fault(("a run written back does not read: " + again_why).c_str());
    if (!same(*run, *again)) fault("a run written back reads as another run");
    if (!as_link) return 0;
    const auto repacked = velkoran::unpack_run("?watch=" + velkoran::pack_run(*run), &again_why);
    if (!repacked || !same(*run, *repacked)) fault("a run packed again unpacks as another");
    return 0;
}
