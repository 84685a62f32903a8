// The machine's file system, where the program relies on what the system itself promises: a new
// name is given only where no entry has it yet, so neither a link nor a rename ever replaces a
// loan that appeared under the name.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "os/file_system.h"
#include "os/system_error.h"
#include "support/temp_folder.h"

namespace pennywardston {
namespace {

using testing::TempFolder;

// Runs two ways of giving a name against two ways of it being taken, four cases, each in a new
// folder so that none sees what another left.
TEST(PosixFileSystem, NeitherALinkNorARenameTakesANameThatIsTaken) {
    struct Taken {
        const char* what;
        std::function<void(const TempFolder&)> make;
    };
    // A symlink to a missing file still takes up its name. A check that follows links would call
    // HOUSE.MLY free here, so this case shows that the entry itself counts.
    const Taken takers[] = {
        {"by a loan", [](const TempFolder& folder) { folder.writeFile("HOUSE.MLY", "the loan"); }},
        {"by a symlink to nothing",
         [](const TempFolder& folder) { std::filesystem::create_symlink("GONE.MLY", folder / "HOUSE.MLY"); }},
    };
    struct Naming {
        const char* what;
        std::function<void(FileSystem&, const Folder&)> give;
        std::string failure;
    };
    const Naming namings[] = {
        {"link", [](FileSystem& files, const Folder& folder) { files.link(folder, ".NEW", "HOUSE.MLY"); },
         "cannot link to HOUSE.MLY: File exists"},
        {"rename without replacing",
         [](FileSystem& files, const Folder& folder) { files.renameWithoutReplacing(folder, ".NEW", "HOUSE.MLY"); },
         "cannot rename to HOUSE.MLY: File exists"},
    };
    for (const Taken& taken : takers) {
        for (const Naming& naming : namings) {
            SCOPED_TRACE(std::string(naming.what) + ", the name taken " + taken.what);
            TempFolder folder;
            taken.make(folder);
            folder.writeFile(".NEW", "the new loan");
            // symlink_status does not follow the link, so the dangling symlink is reported as a
            // symlink and not as missing.
            const std::filesystem::file_type type = std::filesystem::symlink_status(folder / "HOUSE.MLY").type();
            // Taken before the attempt and compared with a second reading after it.
            const std::string held = folder.readFile("HOUSE.MLY");
            // Stays 0 if nothing is thrown, and the EEXIST check then fails.
            int error = 0;
            std::string failure;
            try {
                naming.give(PosixFileSystem::instance(), folder.handle());
            } catch (const SystemError& refused) {
                error = refused.error();
                failure = refused.what();
            }
            EXPECT_EQ(error, EEXIST);
            EXPECT_EQ(failure, naming.failure);
            // The refused call must leave both entries: the source keeps its name and contents,
            // and no GONE.MLY has been made through the symlink.
            EXPECT_EQ(folder.names(), (std::vector<std::string>{".NEW", "HOUSE.MLY"}));
            EXPECT_EQ(std::filesystem::symlink_status(folder / "HOUSE.MLY").type(), type);
            EXPECT_EQ(folder.readFile("HOUSE.MLY"), held);
            EXPECT_EQ(folder.readFile(".NEW"), "the new loan");
        }
    }
}

}  // namespace
}  // namespace pennywardston
