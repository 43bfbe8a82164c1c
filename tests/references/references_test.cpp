// Every level's reference run still plays as it was recorded, under the play version it was
// recorded with.
#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdlib>
#include <fstream>
#include <string>

#include "core/play_version.h"
#include "game/levels/level_table.h"
#include "tests/references/reference_runs.h"
#include "tests/references/sha256.h"

namespace velkoran {
namespace {

constexpr const char* kHowToRecord =
    "If play is meant to change: raise kPlayVersion in core/play_version.h, run "
    "scripts/record-references, and say in the commit why play changed.";

// Where a failing replay writes its trace and dump: $VELKORAN_REFERENCE_OUT, if set.
std::string out_folder() {
#ifdef __EMSCRIPTEN__
    // Under node the program's environment is not node's.
    return emscripten_run_script_string("process.env.VELKORAN_REFERENCE_OUT || ''");
#else
    const char* out = std::getenv("VELKORAN_REFERENCE_OUT");
    return out ? out : "";
#endif
}

References load() {
    std::string error;
    auto refs = read_references(references_folder(), &error);
    if (!refs) ADD_FAILURE() << error;
    return refs ? *refs : References{};
}

TEST(ReferenceRuns, AreRecordedUnderThisPlayVersion) {
    const References refs = load();
    ASSERT_EQ(refs.play_version, kPlayVersion)
        << "the reference runs were recorded under play version " << refs.play_version
        << ", core/play_version.h says " << kPlayVersion << ". " << kHowToRecord;

    const std::string* digest = refs.digest_of(refs.play_version);
    ASSERT_NE(digest, nullptr) << "references.txt has no digest of play version "
                               << refs.play_version << ". " << kHowToRecord;
    EXPECT_EQ(*digest, runs_digest(refs.runs))
        << "the reference runs were re-recorded without raising the play version, which still "
           "names the runs recorded before. "
        << kHowToRecord;
    for (std::size_t i = 1; i < refs.versions.size(); ++i) {
        EXPECT_LT(refs.versions[i - 1].first, refs.versions[i].first)
            << "play versions go up, one set of runs each";
        EXPECT_NE(refs.versions[i - 1].second, refs.versions[i].second)
            << "play version " << refs.versions[i].first
            << " plays exactly as the version before it: raise the version only with play";
    }

    for (int level = 1; level <= kLevelCount; ++level) {
        int runs = 0;
        for (const ReferenceRun& r : refs.runs) runs += r.level == level;
        EXPECT_EQ(runs, 1) << "level " << level << " needs one reference run";
    }
}

// A reference run starts as the program starts a recording, so a header the program would read
// otherwise (or not at all) is refused, never replayed from some other start.
TEST(ReferenceRuns, ReplayOnlyAHeaderThatNamesAFreshSeededStart) {
    const struct {
        const char* script;
        const char* says;
    } refused[] = {
        {"10 press left\n", "no \"# recorded:\" line"},
        {"# recorded: --level 3 --screen n1\n", "names no --seed"},
        {"# recorded: --seed 1 --level 1 --frob\n", "cannot read"},
        {"# recorded: --seed 1 --level 1 --no-ads\n", "ads or a save"},
        {"# recorded: --seed 1 --level 1 --save-digest none\n", "ads or a save"},
    };
    for (const auto& c : refused) {
        std::string error;
        EXPECT_FALSE(replay(c.script, 2, &error)) << c.script;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.script << " says " << error;
    }
    std::string error;
    EXPECT_TRUE(replay("# a note first\n# recorded: --seed 7 --level 2 --screen n1\n5 press left\n",
                       2, &error))
        << error;
}

class ReferenceRunOfLevel : public testing::TestWithParam<int> {};

TEST_P(ReferenceRunOfLevel, PlaysAsRecorded) {
    const int level = GetParam();
    const References refs = load();
    const ReferenceRun* run = refs.find(level);
    ASSERT_NE(run, nullptr) << "references.txt has no run of level " << level;
    const std::string input = references_folder() + "/" + run->input;
    const auto script = read_text_file(input);
    ASSERT_TRUE(script) << "cannot read " << input;
    ASSERT_EQ(sha256_hex(*script), run->input_sha256)
        << run->input << " is not the script level " << level
        << " was recorded from: record it again with scripts/record-references (a new input "
           "needs no new play version)";

    std::string error, trace, dump;
    const auto played = replay(*script, run->frames, &error, &trace, &dump);
    ASSERT_TRUE(played) << input << ": " << error;
    if (played->same_play(run->print)) return;

    // Where no program can write them (the web build's tests under node), the test can.
    std::string written;
    if (const std::string out = out_folder(); !out.empty()) {
        const std::string stem = out + "/" + run->input.substr(0, run->input.find('.'));
        std::ofstream(stem + ".trace.jsonl", std::ios::binary) << trace;
        std::ofstream(stem + ".dump.json", std::ios::binary) << dump;
        written = "This replay's trace and dump are in " + stem + ".trace.jsonl and .dump.json.\n";
    }

    ADD_FAILURE() << "level " << level << " no longer plays as recorded under play version "
                  << refs.play_version << ":\n"
                  << "  trace " << played->trace_sha256 << " (" << played->trace_lines
                  << " lines), recorded " << run->print.trace_sha256 << " ("
                  << run->print.trace_lines << " lines)\n"
                  << "  rounded to 9 digits " << played->rounded_sha256 << ", recorded "
                  << run->print.rounded_sha256 << "\n"
                  << "  dump  " << played->dump_sha256 << ", recorded " << run->print.dump_sha256
                  << "\n"
                  << "To see what changed, write this run's trace and dump with this build and "
                     "with the one before the change, and diff them:\n"
                  << "  build/default/velkoran --headless --input tests/references/" << run->input
                  << " --frames " << run->frames << " --trace T.jsonl --dump D.json\n"
                  << "(or set VELKORAN_REFERENCE_OUT=DIR for this test to write them)\n"
                  << written << kHowToRecord;
}

INSTANTIATE_TEST_SUITE_P(Levels, ReferenceRunOfLevel, testing::Range(1, kLevelCount + 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param < 10 ? "level0" : "level") +
                                    std::to_string(info.param);
                         });

}  // namespace
}  // namespace velkoran
