// Any bytes as the text of a plan file: refused with a reason and no change, or read into a plan
// whose written text reads back as the same plan and writes the same text again.
#include "FuzzCheck.h"
#include "plan/PlanJson.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RosterPlan plan;
    std::string error;
    if (!PlanFromJson(text, plan, error)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(plan == RosterPlan{});
        return 0;
    }
    const std::string written = PlanToJson(plan);
    RosterPlan again;
    FUZZ_CHECK(PlanFromJson(written, again, error));
    FUZZ_CHECK(again == plan);
    FUZZ_CHECK(PlanToJson(again) == written);
    return 0;
}
