/*
 * Creates a folder with a number from `SystemEntropy` in its name under the system's temporary
 * directory, and removes it on destruction.
 */
#include "support/TemporaryFolder.h"

#include "base/Random.h"

namespace zq::test {

TemporaryFolder::TemporaryFolder()
    : m_path(std::filesystem::temp_directory_path() / ("zanquorim-test-" + std::to_string(SystemEntropy()))) {
    std::filesystem::create_directories(m_path);
}

TemporaryFolder::~TemporaryFolder() {
    // This overload reports failure instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace zq::test
