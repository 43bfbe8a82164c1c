#include "platform/web/web_audio.h"

#include "platform/web/web_js.h"

namespace velkoran {

void WebAudio::open() {
    if (open_) return;
    open_ = true;
    velk_audio_open(rate_);
}

void WebAudio::queue(const std::vector<std::int16_t>& samples, int channels) {
    if (!open_ || samples.empty() || channels < 1) return;
    velk_audio_push(samples.data(), static_cast<int>(samples.size()), channels);
}

}  // namespace velkoran
