// The names earlier versions of the page kept the game's files under are found again only where
// they came from the name's own bytes, not from memory past its end.
#include "platform/web/earlier_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EarlierCase {
    const char* what;
    std::string name;
    bool itsOwn;
};

class EarlierName : public testing::TestWithParam<EarlierCase> {};

TEST_P(EarlierName, CameFromItsOwnBytes) { EXPECT_EQ(web::earlierNameIsItsOwn(GetParam().name), GetParam().itsOwn); }

INSTANTIATE_TEST_SUITE_P(
    Names, EarlierName,
    testing::Values(EarlierCase{"ascii", "PARTIE.IND", true}, EarlierCase{"control_bytes", "A\x0D\x09.IND", true},
                    // é takes ".IN" with it, and "D" stays.
                    EarlierCase{"upper_byte_before_the_extension", "\x82.IND", true},
                    EarlierCase{"three_taken_at_the_end", "AB\x90XYZ", true},
                    EarlierCase{"one_short_at_the_end", "AB\x90XY", false},
                    EarlierCase{"upper_byte_last", "PARTIE.\x82", false},
                    // ├ takes one byte, α two.
                    EarlierCase{"two_byte_lead_with_one_after", "\xC3" "A", true},
                    EarlierCase{"two_byte_lead_last", "A\xC3", false},
                    EarlierCase{"three_byte_lead_with_two_after", "\xE0" "AB", true},
                    EarlierCase{"three_byte_lead_with_one_after", "\xE0" "A", false},
                    EarlierCase{"sixteen_bytes", "ABCDEFGHIJKLMNO\x82", false},
                    // Longer names went through the browser's own decoder.
                    EarlierCase{"seventeen_bytes", "ABCDEFGHIJKLMNOP\x82", true}, EarlierCase{"empty", "", true}),
    [](const testing::TestParamInfo<EarlierCase>& info) { return std::string(info.param.what); });

}  // namespace
