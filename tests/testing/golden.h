// Golden files: what a test produced (a screen dump, a CAT transcript)
// compared with a file under tests/golden/. With KELDRA_UPDATE_GOLDEN=1 in
// the environment the file is written instead, and the review of its diff
// is the review of the change. A mismatch fails the test with the lines
// that differ.
#pragma once

#include <string>
#include <string_view>

namespace testing_session {

// name is the file's name below tests/golden/, e.g. "title_screen.screen".
void ExpectGolden(std::string_view name, const std::string& actual);

}  // namespace testing_session
