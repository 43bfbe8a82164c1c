// Records the reference runs again: replays every level's input script and rewrites
// references.txt with what it played, under the play version in core/play_version.h. A run
// whose input script is new may be recorded under the same version; a change of play needs a
// raised version, and a raised version needs a change of play.
#include <cstdio>
#include <fstream>
#include <string>

#include "core/play_version.h"
#include "game/levels/level_table.h"
#include "tests/references/reference_runs.h"
#include "tests/references/sha256.h"

using namespace velkoran;

namespace {

constexpr std::int64_t kDefaultFrames = 5400;  // every level's finish, and its end panel

int fail(const std::string& message) {
    std::fprintf(stderr, "record_references: %s\n", message.c_str());
    return 1;
}

void add_level(std::string& list, int level) {
    list += (list.empty() ? "" : ", ") + std::to_string(level);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : references_folder();
    std::string error;
    References old;
    if (read_text_file(folder + "/" + std::string(kReferencesFile))) {
        auto read = read_references(folder, &error);
        if (!read) return fail(error);
        old = *read;
    }
    if (kPlayVersion < old.play_version)
        return fail("the runs were recorded under play version " +
                    std::to_string(old.play_version) + ", above core/play_version.h's " +
                    std::to_string(kPlayVersion));

    References now;
    now.play_version = kPlayVersion;
    now.versions = old.versions;
    std::string played_differently, new_inputs;
    for (int level = 1; level <= kLevelCount; ++level) {
        const ReferenceRun* before = old.find(level);
        ReferenceRun run;
        run.level = level;
        run.input = before ? before->input : reference_input_name(level);
        run.frames = before ? before->frames : kDefaultFrames;
        const auto script = read_text_file(folder + "/" + run.input);
        if (!script) return fail("cannot read " + folder + "/" + run.input);
        run.input_sha256 = sha256_hex(*script);
        const auto played = replay(*script, run.frames, &error);
        if (!played) return fail(run.input + ": " + error);
        run.print = *played;
        if (!before || before->input_sha256 != run.input_sha256)
            add_level(new_inputs, level);
        else if (!(before->print == run.print))
            add_level(played_differently, level);
        now.runs.push_back(run);
    }
    const std::string digest = runs_digest(now.runs);
    const bool raised = kPlayVersion > old.play_version;

    if (!played_differently.empty() && !raised)
        return fail("levels " + played_differently + " play differently under play version " +
                    std::to_string(kPlayVersion) +
                    ": if that is meant, raise kPlayVersion in core/play_version.h to " +
                    std::to_string(kPlayVersion + 1) + " and run this again");
    if (raised && played_differently.empty() && !old.runs.empty())
        return fail("every run plays as under play version " + std::to_string(old.play_version) +
                    ": put kPlayVersion in core/play_version.h back to " +
                    std::to_string(old.play_version) + ", or change play");
    if (!raised && new_inputs.empty()) {
        std::printf("every reference run plays as recorded under play version %d\n", kPlayVersion);
        return 0;
    }
    if (raised)
        now.versions.emplace_back(kPlayVersion, digest);
    else  // new input scripts under the same play
        for (auto& [v, d] : now.versions)
            if (v == kPlayVersion) d = digest;

    const std::string path = folder + "/" + std::string(kReferencesFile);
    const std::string tmp = path + ".new";
    {
        std::ofstream out(tmp, std::ios::binary);
        out << references_text(now);
        if (!out.flush()) return fail("cannot write " + tmp);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace " + path);
    std::printf("recorded the reference runs under play version %d\n", kPlayVersion);
    if (!new_inputs.empty()) std::printf("  new input scripts: levels %s\n", new_inputs.c_str());
    if (raised)
        std::printf(
            "  playing differently: levels %s\nsay in the commit why play changed\n",
            played_differently.empty() ? "all (first recording)" : played_differently.c_str());
    return 0;
}
