#pragma once
// Reads what a level's schedule created, tick by tick, from a session's trace.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/session.h"
#include "game/flight/dep.h"

namespace velkoran {

struct ScheduleWatch {
    std::map<int, std::vector<double>> waves;  // tick -> x of each meteorite of its wave
    std::vector<int> saboteador, sabot_v2, fugaz_random, fugaz_random_v2, meta;

    std::vector<int> wave_ticks() const {
        std::vector<int> out;
        for (const auto& [tick, lanes] : waves) out.push_back(tick);
        return out;
    }

    // Takes in the trace lines written since the last call.
    void scan(const Trace& trace) {
        const auto& lines = trace.lines();
        for (; seen_ < lines.size(); ++seen_) read(lines[seen_]);
    }

    int t = 0;  // the tick of the lines read so far

  private:
    static double number_after(std::string_view line, std::string_view key) {
        const auto at = line.find(key);
        if (at == std::string_view::npos) return -1e9;
        return std::strtod(std::string(line.substr(at + key.size())).c_str(), nullptr);
    }

    void read(std::string_view line) {
        if (line.find(R"("ev":"tick")") != std::string_view::npos) {
            t = static_cast<int>(number_after(line, R"("t":)"));
            return;
        }
        constexpr std::string_view kCreate = R"("ev":"create","kind":")";
        const auto at = line.find(kCreate);
        if (at == std::string_view::npos) return;
        const auto from = at + kCreate.size();
        const std::string_view kind = line.substr(from, line.find('"', from) - from);
        // Each pattern is known by the one thing it always creates: fugaz_random its small
        // star (efd or efi), fugaz_random_v2 its large star.
        if (kind == "meteorito")
            waves[t].push_back(number_after(line, R"("x":)"));
        else if (kind == "saboteador")
            saboteador.push_back(t);
        else if (kind == "sabot_v2")
            sabot_v2.push_back(t);
        else if (kind == "efd" || kind == "efi")
            fugaz_random.push_back(t);
        else if (kind == "fugaz_v2")
            fugaz_random_v2.push_back(t);
        else if (kind == "meta")
            meta.push_back(t);
    }

    std::size_t seen_ = 0;
};

// Runs the session frame by frame, watching, until the director's tick passes `last_tick`.
inline void fly_past(Session& s, ScheduleWatch& watch, int last_tick,
                     std::int64_t max_frames = 200000) {
    if (!s.world().first<Dep>()) {  // the screen is entered on the first frame
        s.step();
        watch.scan(s.trace());
    }
    const Dep* dep = s.world().first<Dep>();
    while (dep && dep->t <= last_tick && s.world().frame() < max_frames) {
        s.step();
        watch.scan(s.trace());
    }
}

}  // namespace velkoran
