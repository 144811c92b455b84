#pragma once
// A string list with two lazily built hash indexes: one over whole lines (IndexOf) and one over the
// names of "name=value" lines (IndexOfName). The INI classes keep their sections and lines in it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vapra {

// A chained hash table of (string, integer). Hash: start at 0; for each byte rotate the 32-bit value
// left by 2 bits and XOR the byte in. New entries go to the head of their chain, so of equal keys the
// one added last is found first.
class TStringHash {
public:
  static constexpr std::size_t DefaultBuckets = 256;

  explicit TStringHash(std::size_t Buckets = DefaultBuckets);

  static std::uint32_t HashOf(std::string_view Key);

  void Add(std::string_view Key, int Value);
  void Clear();
  // Removes the entry found first for Key (if any).
  void Remove(std::string_view Key);
  // Changes the value of the entry found first for Key; false when there is none.
  bool Modify(std::string_view Key, int Value);
  // The value of the entry found first for Key, or -1.
  int ValueOf(std::string_view Key) const;

  std::size_t BucketCount() const { return FSize; }
  std::size_t BucketOf(std::string_view Key) const { return HashOf(Key) % FSize; }

private:
  struct TItem {
    std::string Key;
    int Value;
  };
  std::size_t FSize;
  // Each chain is kept with its head at the back, so adding is a push_back. The buckets are allocated
  // by the first Add: most lists of an INI file are never searched.
  std::vector<std::vector<TItem>> FBuckets;
};

// Lines are compared without regard to letter case (keys are upper-cased for the indexes) unless the
// list is made case-sensitive. Of several equal lines or names, IndexOf/IndexOfName give the first.
class THashedStringList {
public:
  THashedStringList() = default;
  explicit THashedStringList(std::vector<std::string> Lines);

  static constexpr char NameValueSeparator = '=';

  std::size_t Count() const { return FLines.size(); }
  bool Empty() const { return FLines.empty(); }
  const std::string& operator[](std::size_t Index) const { return FLines.at(Index); }
  const std::string& Strings(std::size_t Index) const { return FLines.at(Index); }
  const std::vector<std::string>& Lines() const { return FLines; }

  // Returns the index of the new line.
  int Add(std::string Line);
  void Insert(std::size_t Index, std::string Line);
  void Put(std::size_t Index, std::string Line);
  void Delete(std::size_t Index);
  void Clear();
  void Assign(std::vector<std::string> Lines);

  // Index of the first line equal to S, or -1.
  int IndexOf(std::string_view S) const;
  // Index of the first "name=value" line whose name (text before the first "=") equals Name, or -1.
  int IndexOfName(std::string_view Name) const;

  // The name of line Index (empty when the line has no "=").
  std::string Names(std::size_t Index) const;
  // The text after the first "=" of line Index (empty when the line has no "=").
  std::string ValueFromIndex(std::size_t Index) const;
  // The value of the first line named Name, or empty.
  std::string Values(std::string_view Name) const;
  // Replaces the value of the first line named Name or appends "Name=Value"; an empty Value deletes
  // the line.
  void SetValue(std::string_view Name, std::string_view Value);

  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);

  // The lines joined with CR LF after each line.
  std::string Text() const;
  // Replaces the lines by the lines of Text (CR LF, LF or CR line ends).
  void SetText(std::string_view Text);

private:
  std::string KeyOf(std::string_view S) const;
  void Changed();
  void UpdateValueHash() const;
  void UpdateNameHash() const;

  std::vector<std::string> FLines;
  bool FCaseSensitive = false;
  mutable TStringHash FValueHash;
  mutable TStringHash FNameHash;
  mutable bool FValueHashValid = false;
  mutable bool FNameHashValid = false;
};

} // namespace vapra
