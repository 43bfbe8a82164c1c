#pragma once
// A shared run as a link: the run's text deflated (raw deflate, as a browser's
// CompressionStream("deflate-raw") makes it) and base64url-packed after "?watch=". The
// desktop packs and unpacks with zlib; the page with the browser's own streams.
#include <optional>
#include <string>
#include <string_view>

#include "core/run_record.h"

namespace velkoran {

// The packed run alone (what follows "watch=").
std::string pack_run(const RunRecord& run);
// The page's address with the packed run: $VELKORAN_PAGE_URL (the deployment's page), else
// the page that scripts/web serves.
std::string run_link(const RunRecord& run, const char* page_url);

// The run in a link, or in a bare packed run; nothing when it is not one, with *why saying
// why in words a player can read. The run's own replay is not checked here.
std::optional<RunRecord> unpack_run(std::string_view link, std::string* why);

// What --watch names: a file holding a kept run or a link, or else a link itself. The file is
// read up to a run's limit.
std::optional<RunRecord> run_to_watch(const std::string& link_or_file, std::string* why);

}  // namespace velkoran
