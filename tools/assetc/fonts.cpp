#include "jobs.h"

namespace assetc {

void addFontJobs(const std::filesystem::path&, const std::filesystem::path&, const std::string&,
                 Diagnostics&, std::vector<std::function<void()>>&) {}

}  // namespace assetc
