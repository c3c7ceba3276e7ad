/*
 * Exports pictures and sounds from the scratch content into a folder on disk, then reads the files
 * back to check their contents as well as the returned result.
 */
#include "desktop/documents_folder.h"

#include <SDL.h>

#include "desktop/content_fixture.h"
#include "desktop/drawing/rasterise.h"

namespace desktop {
namespace {

using enum engine::ExportResult;

class DocumentsFolderTest : public ContentFixture {
 protected:
  // The folder needs its leading slash, as it is appended directly to the root path.
  DocumentsFolder Open(const std::string& folder) {
    DocumentsFolder documents(root.Path() + folder);
    documents.Connect(assets, pictures, log);
    return documents;
  }
};

TEST_F(DocumentsFolderTest, ExportsRealFilesAndNeverOverwrites) {
  WriteFile("out/flag.png", "mine");
  DocumentsFolder documents = Open("/out");
  EXPECT_EQ(documents.ExportPicture("assets/t/flag", "../flag"), DONE);
  // Still the 4 bytes of "mine": the export went to "flag (2).png" instead, inside out despite the
  // "../" in the requested name.
  EXPECT_EQ(std::filesystem::file_size(root.Path() + "/out/flag.png"), 4u);
  const auto picture = Rasterise({.png_file = root.Path() + "/out/flag (2).png", .size = {40, 20}}, {40, 20});
  ASSERT_TRUE(picture);
  // Column 5 lies in the flag's left half, x 0 to 19, so it is opaque red with alpha in the top
  // byte.
  EXPECT_EQ(picture->Row(10)[5], 0xffff0000);

  EXPECT_EQ(documents.ExportSound("assets/t/aud_theme_mus", "theme"), DONE);
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  ASSERT_TRUE(SDL_LoadWAV((root.Path() + "/out/theme.wav").c_str(), &format, &data, &bytes));
  SDL_FreeWAV(data);
  // For 16-bit mono, bytes / 2 / rate is whole seconds, so at least 31 are needed; at 44100 Hz
  // that is 2734200 bytes.
  EXPECT_GT(bytes / 2 / format.freq, 30u);
}

TEST_F(DocumentsFolderTest, ReportsAMissingPictureAndAFolderThatCannotBeMade) {
  EXPECT_EQ(Open("/out").ExportPicture("assets/t/nothing", "nothing"), FAILED);
  // A plain file takes the name of the parent folder, so out cannot be created below it.
  WriteFile("blocked", "a file");
  EXPECT_EQ(Open("/blocked/out").ExportPicture("assets/t/flag", "flag"), FAILED);
}

}  // namespace
}  // namespace desktop
