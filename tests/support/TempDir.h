#pragma once
// A temporary folder removed with everything in it when the test ends.
#include <filesystem>
#include <string>

namespace vapra::test {

class TTempDir {
public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  const std::filesystem::path& Path() const { return FPath; }
  std::string File(const std::string& name) const { return (FPath / name).string(); }

private:
  std::filesystem::path FPath;
};

// Reads and writes a whole file as bytes.
std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// The source tree (for data/ and fixtures).
std::filesystem::path SourceDir();

} // namespace vapra::test
