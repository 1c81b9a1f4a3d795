// VantorPanel.exe carries icon 128 (one 48x48 image in 256 colours, the
// first icon of the file, so the one Explorer shows), a manifest asking for
// common controls 6 and DPI awareness, and its version resource.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {
namespace {

// The build tree's path, as wine sees it on drive Z:.
std::string ProgramPath() {
  // Turns the build path into one that wine opens on drive Z:, so "/build/VantorPanel.exe" becomes
  // "Z:\build\VantorPanel.exe".
  std::string path = std::string("Z:") + VANTOR_PANEL_EXE;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

class ProgramResources : public testing::Test {
 protected:
  void SetUp() override {
    // Loading the program as a data file and image resource maps it for its resources only,
    // without running any of its code, which is all that FindResource, LoadImage and
    // EnumResourceNames need.
    m_module = ::LoadLibraryExA(ProgramPath().c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(m_module, nullptr) << ProgramPath() << ": error " << ::GetLastError();
  }
  void TearDown() override {
    if (m_module) ::FreeLibrary(m_module);
  }

  // Returns the raw bytes of one resource, or an empty view when the module lacks it; the view
  // points into the mapped module, so it is valid only until TearDown frees the module.
  std::string_view Resource(LPCSTR name, LPCSTR type) const {
    const HRSRC found = ::FindResourceA(m_module, name, type);
    if (!found) return {};
    const HGLOBAL loaded = ::LoadResource(m_module, found);
    return {static_cast<const char*>(::LockResource(loaded)), ::SizeofResource(m_module, found)};
  }

  HMODULE m_module = nullptr;
};

// Resources with integer ids arrive as MAKEINTRESOURCE values, so the pointer's number is the id
// itself; returning FALSE stops the enumeration after the first name.
BOOL CALLBACK KeepFirstName(HMODULE, LPCSTR, LPSTR name, LONG_PTR first) {
  *reinterpret_cast<std::uintptr_t*>(first) = reinterpret_cast<std::uintptr_t>(name);
  return FALSE;
}

#pragma pack(push, 2)
// The layout must match the 14-byte entries in the file: pack(2) keeps the DWORD from being
// aligned to 4, which would add padding and shift Id.
struct IconGroupEntry {  // one image of an icon group resource
  BYTE Width, Height, ColourCount, Reserved;
  WORD Planes, BitCount;
  DWORD Bytes;
  WORD Id;
};
#pragma pack(pop)

TEST_F(ProgramResources, Icon128IsOne48x48ImageIn256ColoursAndTheFirstIcon) {
  const std::string_view group =
      Resource(MAKEINTRESOURCEA(128), MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
  // The group starts with three WORDs (reserved, type, count), so a group with one entry needs at
  // least 6 + 14 = 20 bytes.
  ASSERT_GE(group.size(), 6u + sizeof(IconGroupEntry));
  const auto* header = reinterpret_cast<const WORD*>(group.data());
  EXPECT_EQ(header[1], 1) << "an icon";
  ASSERT_EQ(header[2], 1) << "one image";
  IconGroupEntry entry;
  std::memcpy(&entry, group.data() + 6, sizeof entry);
  EXPECT_EQ(entry.Width, 48);
  EXPECT_EQ(entry.Height, 48);
  EXPECT_EQ(entry.BitCount, 8) << "256 colours";

  // Stays 0 when the file has no icon group at all, which fails the check below.
  std::uintptr_t first = 0;
  ::EnumResourceNamesA(m_module, MAKEINTRESOURCEA(14), KeepFirstName,
                       reinterpret_cast<LONG_PTR>(&first));
  EXPECT_EQ(first, 128u) << "the first icon group of the file";

  // Loading the image at 48x48 shows that Windows can build the icon from the group, not only that
  // the directory claims that size.
  const HICON icon =
      static_cast<HICON>(::LoadImageA(m_module, MAKEINTRESOURCEA(128), IMAGE_ICON, 48, 48, 0));
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  // GetIconInfo returns new colour and mask bitmaps that the caller owns, hence the DeleteObject
  // calls below.
  ASSERT_TRUE(::GetIconInfo(icon, &info));
  BITMAP colours{};
  ::GetObjectA(info.hbmColor, sizeof colours, &colours);
  EXPECT_EQ(colours.bmWidth, 48);
  EXPECT_EQ(colours.bmHeight, 48);
  ::DeleteObject(info.hbmColor);
  ::DeleteObject(info.hbmMask);
  ::DestroyIcon(icon);
}

TEST_F(ProgramResources, ManifestAsksForCommonControls6AndDpiAwareness) {
  // Copied into a string so that find can search the manifest text; a missing manifest gives an
  // empty string.
  const std::string manifest(Resource(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)));  // RT_MANIFEST
  ASSERT_FALSE(manifest.empty());
  // The substrings are matched literally, so a different attribute order or different spacing in
  // the manifest fails the test.
  EXPECT_NE(manifest.find(R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")"),
            std::string::npos);
  EXPECT_NE(manifest.find(R"(WindowsSettings">true</dpiAware>)"), std::string::npos);
  EXPECT_NE(manifest.find(R"(level="asInvoker")"), std::string::npos);
}

class ProgramVersion : public testing::Test {
 protected:
  void SetUp() override {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(ProgramPath().c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version resource";
    m_block.resize(size);
    ASSERT_TRUE(::GetFileVersionInfoA(ProgramPath().c_str(), 0, size, m_block.data()));
  }
  std::string_view Value(const std::string& path) {
    void* value = nullptr;
    UINT length = 0;
    if (!::VerQueryValueA(m_block.data(), path.c_str(), &value, &length)) return {};
    return {static_cast<const char*>(value), length};
  }
  std::vector<char> m_block;
};

TEST_F(ProgramVersion, FileAndProductVersionAre1_0_0_1InUsEnglishAnsi) {
  const std::string_view fixed = Value("\\");
  // The root path "\\" yields the fixed-size block, so any other size means the query did not
  // return it.
  ASSERT_EQ(fixed.size(), sizeof(VS_FIXEDFILEINFO));
  VS_FIXEDFILEINFO info;
  std::memcpy(&info, fixed.data(), sizeof info);
  // Each version is two DWORDs with two 16-bit parts each: 0x00010000 and 0x00000001 read as 1.0
  // and 0.1, giving 1.0.0.1.
  EXPECT_EQ(info.dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(info.dwFileVersionLS, 0x00000001u);
  EXPECT_EQ(info.dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(info.dwProductVersionLS, 0x00000001u);
  EXPECT_EQ(info.dwFileType, static_cast<DWORD>(VFT_APP));

  const std::string_view translation = Value("\\VarFileInfo\\Translation");
  // One translation is a language WORD and a code page WORD, four bytes in all.
  ASSERT_EQ(translation.size(), 4u);
  WORD languageAndCodePage[2];
  std::memcpy(languageAndCodePage, translation.data(), 4);
  EXPECT_EQ(languageAndCodePage[0], 0x0409) << "U.S. English";
  EXPECT_EQ(languageAndCodePage[1], 1252);
}

TEST_F(ProgramVersion, StringsNameTheProgramAndTheProduct) {
  const std::pair<const char*, std::string_view> cases[] = {
      {"FileDescription", "Vantor ControlPanel"},
      {"ProductName", "Zel Vantor"},
      {"InternalName", "VantorPanel.exe"},
      {"OriginalFilename", "VantorPanel.exe"},
      {"FileVersion", "1.0.0.1"},
      {"ProductVersion", "1.0.0.1"},
  };
  for (const auto& [name, expected] : cases) {
    // The string table key joins the language 0409 with the code page 04E4, which is 1252 in hex,
    // the same pair checked in the test above.
    std::string_view value = Value(std::string("\\StringFileInfo\\040904E4\\") + name);
    // The length reported can include the terminating NUL, which would otherwise make every
    // comparison fail.
    if (!value.empty() && value.back() == '\0') value.remove_suffix(1);
    EXPECT_EQ(value, expected) << name;
  }
}

}  // namespace
}  // namespace vantor
