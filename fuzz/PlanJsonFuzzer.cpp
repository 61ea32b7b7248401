// Any bytes as the text of a plan file: refused with a reason and no change, or read into a plan
// whose written text, about the size read, reads back as the same plan and writes the same text
// again. Nesting of any depth must neither overflow the stack nor take long.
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
    // Numbers may be written out in full, indentation may be added: neither by much.
    FUZZ_CHECK(written.size() <= 8 * size + (1u << 20));
    RosterPlan again;
    FUZZ_CHECK(PlanFromJson(written, again, error));
    FUZZ_CHECK(again == plan);
    FUZZ_CHECK(PlanToJson(again) == written);
    return 0;
}
