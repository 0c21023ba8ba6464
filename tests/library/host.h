// A host that calls an export with ordinary arguments, except for the one that it is told to vary.
#pragma once

#include <cstddef>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <opencv2/core.hpp>

#include <kcv/kcv.h>

namespace kcv::test {

// What an image argument is.
struct Picture {
  enum class Handle { kRegistered, kNull, kReleased, kLocalMemory };

  cv::Mat pixels;
  Handle handle = Handle::kRegistered;
};

// Arguments are plain values, or one of these.

struct AnImage {};
struct AnImageVariable {};  // KImage**

// The ordinary values of an argument that chooses between different code.
struct Modes {
  Modes(std::initializer_list<int> list) : values(list) {}
  std::vector<int> values;
};

// What the library cannot check, such as the size of the host's own buffer. It is never varied.
template <class Value>
struct Promised {
  Value value;
};

// Memory of the host's that is only filled, or holds pixels. It is exactly this large, so the sanitizer sees overruns.
template <class Element>
struct Buffer {
  std::size_t count = 1;
};

// Memory of the host's that holds numbers for the library to read.
template <class Record>
struct Records {
  std::vector<Record> values;
};

// One value other than the first ordinary one, for one argument.
struct Variation {
  int argument;
  int choice;
  bool ordinary;
};

struct Outcome {
  bool failed = false;  // NULL, false, no rectangle or a negative number.
  bool tookImage = false;
  bool changedImage = false;
  std::size_t digest = 0;  // Of the result, and of the images and memory after the call.
};

class Host {
 public:
  explicit Host(Picture picture, std::optional<Variation> variation = std::nullopt)
      : picture_(std::move(picture)), variation_(variation) {}
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  ~Host();

  template <class Function, class... Arguments>
  Outcome Call(Function function, const Arguments&... arguments) {
    std::tuple passed{Pass(arguments)...};  // In braces, so from left to right.
    if constexpr (std::is_void_v<decltype(std::apply(function, passed))>) {
      std::apply(function, passed);
      return Conclude(false, 0);
    } else {
      return Judge(std::apply(function, passed));
    }
  }

  // All that the last call's arguments allow.
  const std::vector<Variation>& variations() const { return variations_; }

 private:
  // Announces the next argument. Choice 0 is its first ordinary value; the hostile ones follow the ordinary ones.
  int Choose(std::size_t ordinaryChoices, std::size_t hostileChoices);
  void* Allocate(std::size_t bytes);

  KImage* Pass(AnImage);
  KImage** Pass(AnImageVariable);
  int Pass(int ordinary) { return Pass(Modes{ordinary}); }
  int Pass(const Modes& modes);
  bool Pass(bool ordinary) { return Choose(2, 0) == 0 ? ordinary : !ordinary; }
  float Pass(float ordinary) { return static_cast<float>(PassReal(ordinary, std::numeric_limits<float>::max())); }
  double Pass(double ordinary) { return PassReal(ordinary, std::numeric_limits<double>::max()); }
  double PassReal(double ordinary, double largest);
  const char* Pass(const char* ordinary);
  const char* Pass(const std::string& ordinary) { return Pass(ordinary.c_str()); }
  KRect Pass(KRect rect) { return Distorted(rect); }
  KRectR Pass(KRectR rect) { return Distorted(rect); }
  KCharPTArr Pass(KCharPTArr paths) { return Distorted(paths); }

  template <class Value>
  Value Pass(const Promised<Value>& promised) {
    return promised.value;
  }

  template <class Element>
  Element* Pass(Buffer<Element> buffer) {
    return Choose(1, 1) == 0 ? static_cast<Element*>(Allocate(buffer.count * sizeof(Element))) : nullptr;
  }

  template <class Record>
  Record* Pass(const Records<Record>& records) {
    const std::size_t bytes = records.values.size() * sizeof(Record);
    void* copy = std::memcpy(Allocate(bytes), records.values.data(), bytes);
    Distort(copy, bytes);
    return Choose(1, 1) == 0 ? static_cast<Record*>(copy) : nullptr;
  }

  template <class Record>
  Record Distorted(Record record) {
    Distort(&record, sizeof record);
    return record;
  }

  // Overwrites some or all of a record's 32-bit words with extreme values.
  void Distort(void* record, std::size_t bytes);

  Outcome Judge(KImage* result);
  Outcome Judge(const unsigned char* result) { return Conclude(result == nullptr, 0); }
  Outcome Judge(bool result) { return Conclude(!result, result); }
  Outcome Judge(int result) { return Conclude(result < 0, result); }
  Outcome Judge(const KRectRArray& result);
  Outcome Conclude(bool failed, std::size_t digest);

  Picture picture_;
  std::optional<Variation> variation_;
  std::vector<Variation> variations_;
  int nextArgument_ = 0;
  std::deque<KImage*> images_;
  std::vector<std::vector<char>> memory_;
};

}  // namespace kcv::test
