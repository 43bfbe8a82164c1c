#pragma once
// The ad identifiers of a deployment, from the settings file "ads.ini" beside the save file
// and then the environment, which wins:
//
//   [ads]                                   VELKORAN_ADS=0           (off: no ads at all)
//   enabled = 1                             VELKORAN_AD_APP_ID=...
//   app_id = velkoran-house                 VELKORAN_AD_BANNER_UNIT=...
//   banner_unit = house-banner              VELKORAN_AD_REWARDED_VIDEO_UNIT=...
//   rewarded_video_unit = house-rewarded-video
//
// What is not given keeps its default, which names the house ads. An identifier is 1 to 128
// characters of letters, digits and . _ - : / ~; another value is ignored and said once on
// standard error.
#include <functional>
#include <optional>
#include <string>

#include "platform/ad_service.h"
#include "platform/storage.h"

namespace velkoran {

inline constexpr const char* kAdSettingsFile = "ads.ini";

// The settings file's text from the save area, if there is one. A file larger than
// kMaxFileSize is no settings file of ours: it is renamed aside ("ads.ini.damaged"), never read,
// and said once on standard error; the defaults hold.
std::optional<std::string> load_ad_settings_file(Storage& storage);

// `file` is the settings file's text, if there is one; `env` looks a variable up.
AdSettings read_ad_settings(const std::optional<std::string>& file,
                            const std::function<const char*(const char*)>& env);

}  // namespace velkoran
