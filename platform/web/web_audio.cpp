#include "platform/web/web_audio.h"

#include "platform/web/web_js.h"

namespace velkoran {

WebAudio::WebAudio(int sample_rate) {
    velk_audio_open(sample_rate);
}

void WebAudio::queue(const std::vector<std::int16_t>& samples, int channels) {
    if (samples.empty() || channels < 1) return;
    velk_audio_push(samples.data(), static_cast<int>(samples.size()), channels);
}

}  // namespace velkoran
