/*
 * Builds the ad settings in layers: the defaults of AdSettings, then the [ads] section of the
 * settings text, then the environment variables. Both sources go through apply(), so they share
 * one set of keys and checks, and the environment wins simply because it is applied last. A
 * rejected value leaves what the earlier layer set. Loading the text is separate from reading it,
 * and a load that fails gives an empty optional, with which read_ad_settings() skips the file
 * layer.
 */
#include "app/ad_settings.h"

#include <ini.h>

#include <cstdio>
#include <cstring>

namespace velkoran {

namespace {

bool valid_identifier(const std::string& v) {
    if (v.empty() || v.size() > 128) return false;
    for (const char c : v) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || std::strchr("._-:/~", c) != nullptr;
        if (!ok) return false;
    }
    return true;
}

// "0", "off", "no" and "false" turn ads off; "1", "on", "yes" and "true" on.
std::optional<bool> switch_value(const std::string& v) {
    if (v == "0" || v == "off" || v == "no" || v == "false") return false;
    if (v == "1" || v == "on" || v == "yes" || v == "true") return true;
    return std::nullopt;
}

void apply(AdSettings& s, const std::string& key, const std::string& value, const char* where) {
    if (key == "enabled") {
        if (const auto on = switch_value(value))
            s.enabled = *on;
        else
            std::fprintf(stderr, "velkoran: %s: enabled takes 0 or 1; ignored\n", where);
        return;
    }
    // The key picks the field to write; a key that matches none is dropped without a message.
    std::string* target = key == "app_id"                ? &s.app_id
                          : key == "banner_unit"         ? &s.banner_unit
                          : key == "rewarded_video_unit" ? &s.rewarded_video_unit
                                                         : nullptr;
    if (!target) return;
    if (valid_identifier(value))
        *target = value;
    else
        std::fprintf(stderr, "velkoran: %s: %s is not an ad identifier; ignored\n", where,
                     key.c_str());
}

int on_pair(void* user, const char* section, const char* key, const char* value) {
    if (std::strcmp(section, "ads") == 0)
        apply(*static_cast<AdSettings*>(user), key, value, kAdSettingsFile);
    // Nonzero tells the ini parser that the pair was handled; apply() has already reported a
    // rejected value.
    return 1;
}

}  // namespace

std::optional<std::string> load_ad_settings_file(Storage& storage) {
    std::string text, error;
    const ReadStatus status = storage.load(kAdSettingsFile, text, &error);
    if (status == ReadStatus::Ok) return text;
    if (status != ReadStatus::TooLarge) return std::nullopt;
    std::string aside, why;
    CreateStatus moved = CreateStatus::Exists;
    // Tries ads.ini.damaged, then ads.ini.damaged-2 and so on up to -999, going on only while the
    // result is Exists. That is also the starting value, so the first pass runs.
    for (int n = 1; n <= 999 && moved == CreateStatus::Exists; ++n) {
        aside = std::string(kAdSettingsFile) + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
        moved = storage.set_aside(kAdSettingsFile, aside, &why);
    }
    if (moved == CreateStatus::Created)
        std::fprintf(stderr,
                     "velkoran: %s, too large to be ad settings: kept as %s; defaults hold\n",
                     error.c_str(), aside.c_str());
    else
        std::fprintf(stderr, "velkoran: %s, too large to be ad settings: defaults hold\n",
                     error.c_str());
    return std::nullopt;
}

AdSettings read_ad_settings(const std::optional<std::string>& file,
                            const std::function<const char*(const char*)>& env) {
    AdSettings s;
    if (file) ini_parse_string(file->c_str(), on_pair, &s);
    const std::pair<const char*, const char*> vars[] = {
        {"VELKORAN_ADS", "enabled"},
        {"VELKORAN_AD_APP_ID", "app_id"},
        {"VELKORAN_AD_BANNER_UNIT", "banner_unit"},
        {"VELKORAN_AD_REWARDED_VIDEO_UNIT", "rewarded_video_unit"},
    };
    // A variable set to an empty string still reaches apply(), which rejects it with a message
    // naming the variable, so the file's value stays.
    for (const auto& [var, key] : vars)
        if (const char* v = env(var)) apply(s, key, v, var);
    return s;
}

}  // namespace velkoran
