// Saving and reading again gives the same tables: for generated figures
// with every field kind, for the seed corpus of the fuzzer and for every
// input the fuzzer ever found a fault with.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "io/FigureCompare.h"
#include "io/FigureReader.h"
#include "io/FigureWriter.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

// Characters that code page 932 holds and gives back unchanged, with the
// item separators and blanks that texts must survive.
const std::vector<std::string> kTextChars = {
    "A", "b", "Z", "0", "9", " ", ",", "=", "+", "*", "(", ")", ".", "-", "\\", "~", "'",
    "点", "円", "線", "角", "度", "の", "あ", "ン", "ア", "ｱ", "ﾞ", "∠", "Δ", "①", "～", "－", "＼", "＂", "ヴ", "髙",
};

// Builds random figures from one seed, so a failing seed can be rerun exactly.
class FigureGenerator {
 public:
  explicit FigureGenerator(unsigned seed) : rng_(seed) {}

  // Makes a figure with random counts, rows made up to each count, and random values in every row.
  Figure Make(int capacity) {
    Figure fig;
    InitFigure(fig, capacity);
    // Now and then more rows than the capacity, so reading must grow the tables.
    const int scale = Chance(0.1) ? 3 : 1;
    for (ObjKind kind : {KindNumber, KindPoint, KindLine, KindCircle})
      fig.ObjCount[kind] = static_cast<i16>(Int(0, 12 * scale));
    // Kinds 4 to 10 get a count, often 0 and otherwise anywhere up to 32767, but no rows are made
    // for them here.
    for (int k = 4; k <= 10; ++k) fig.ObjCount[k] = static_cast<i16>(Chance(0.7) ? 0 : Int(0, 32767));
    fig.StepCount = static_cast<i16>(Int(0, 20 * scale));
    // Rows must exist before the loops below index them from 1 up to each count.
    for (ObjKind kind : {KindNumber, KindPoint, KindLine, KindCircle}) EnsureObjectRow(fig, kind, fig.ObjCount[kind]);
    EnsureStepRow(fig, fig.StepCount);

    for (int i = 1; i <= fig.StepCount; ++i) MakeStep(fig, fig.Steps[i]);
    for (int i = 1; i <= fig.ObjCount[KindNumber]; ++i) {
      NumberObj& n = fig.Numbers[i];
      n.Value = Real();
      n.chk = Short();
      n.Name.assign(Text(44, false));
      n.Independent = Short();
      n.Formula.assign(Text(74, false));
    }
    for (int i = 1; i <= fig.ObjCount[KindPoint]; ++i) {
      PointObj& p = fig.Points[i];
      // Name text of up to 12 characters, '@' possible, is given to a 10-character field.
      p = {Real(), Real(), Short(), Short(), Short(), Short(), Short(), 0, Short(), Real(), FixedText<10>(Text(12, true))};
      if (Chance(0.3)) {
        p.BindKind = static_cast<i16>(Int(1, 3));
        p.BindIndex = static_cast<i16>(Int(0, 50));
      }
    }
    for (int i = 1; i <= fig.ObjCount[KindLine]; ++i)
      fig.Lines[i] = {Real(), Real(), Real(), Real(), Short(), Short(), Real(), Real(), Short(), Short(), FixedText<10>(Text(12, true))};
    for (int i = 1; i <= fig.ObjCount[KindCircle]; ++i)
      fig.Circles[i] = {Real(), Real(), Real(), Short(), Short(), Short(), FixedText<10>(Text(12, true))};
    return fig;
  }

 private:
  void MakeStep(const Figure& fig, ConstructionStep& step) {
    // Includes an empty code, an unknown code and a non-ASCII one, besides real ones.
    static const char* const kCodes[] = {"PNEW", "PBND", "L1", "PC1", "PC2", "PC3", "C1", "ND2P",
                                         "NA3P", "CALC", "NSIN", "PO+", "LH2+", "", "XYZ", "点"};
    step.Code = kCodes[Int(0, std::size(kCodes) - 1)];
    for (int j = 1; j <= kSlots; ++j) {
      step.In[j] = Slot(fig, true);
      step.Out[j] = Slot(fig, false);
    }
    step.Swap = Chance(0.3) ? kTrue : kFalse;
  }

  // 30% of slots are empty. Otherwise the index runs from 0 through the kind's count, so both ends
  // are covered.
  ObjRef Slot(const Figure& fig, bool input) {
    if (Chance(0.3)) return {};
    const i16 kind = static_cast<i16>(Int(0, 3));
    const i16 index = static_cast<i16>(Int(0, fig.ObjCount[kind]));
    if (kind == KindNumber && Chance(0.2)) {
      // Command-flow markers: inputs keep them only in memory, outputs on file too.
      return Chance(0.5) ? ObjRef{kTriggerMarker, input ? i16{0} : index} : ObjRef{kPendingNumberMarker, index};
    }
    return {kind, index};
  }

  // Picks up to maxChars items. Each item is one character, often several bytes long, and '@' is
  // possible in 5% of picks when withAtSign is set.
  std::string Text(int maxChars, bool withAtSign) {
    std::string text;
    const int n = Int(0, maxChars);
    for (int i = 0; i < n; ++i) text += withAtSign && Chance(0.05) ? "@" : kTextChars[Int(0, kTextChars.size() - 1)];
    return text;
  }

  // Six value classes with equal odds: small integers, ordinary values, tiny values, huge values,
  // zeros of either sign, and any finite bit pattern.
  double Real() {
    switch (Int(0, 5)) {
      case 0: return Int(-100, 100);
      case 1: return std::uniform_real_distribution<double>(-1000, 1000)(rng_);
      case 2: return std::uniform_real_distribution<double>(-1, 1)(rng_) * 1e-9;
      case 3: return std::uniform_real_distribution<double>(-1, 1)(rng_) * 1e300;
      case 4: return Chance(0.5) ? -0.0 : 0.0;
      default: {  // any finite double, subnormals and extremes included
        double d;
        // Random 64-bit patterns are redrawn until finite, since infinities and NaN cannot be
        // saved.
        do d = std::bit_cast<double>(std::uniform_int_distribution<std::uint64_t>()(rng_));
        while (!std::isfinite(d));
        return d;
      }
    }
  }

  i16 Short() {
    // Half the time -1..7, where flags and kinds lie; otherwise the full 16-bit range.
    if (Chance(0.5)) return static_cast<i16>(Int(-1, 7));
    return static_cast<i16>(Int(-32768, 32767));
  }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  // Lets a size_t upper bound be passed without a mixed-type deduction failure.
  int Int(int lo, std::size_t hi) { return Int(lo, static_cast<int>(hi)); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  std::mt19937 rng_;
};

TEST(FigureRoundTrip, GeneratedFiguresComeBackTheSame) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    FigureGenerator generator(seed);
    // Odd seeds use capacity 30, so large figures must grow the tables. Even seeds use 500.
    const int capacity = seed % 2 ? 30 : 500;
    const Figure fig = generator.Make(capacity);
    EXPECT_EQ(RoundTripFault(fig, capacity), "") << "seed " << seed;
  }
}

TEST(FigureRoundTrip, ReadIsExactForRealsOfFifteenDigits) {
  FigureGenerator generator(7);
  const Figure fig = generator.Make(30);
  // A first write may not keep a generated real unchanged. The check therefore starts from the
  // figure read once, and writing and reading that again must match Exact.
  const FigureReadResult once = ReadFigureBytes(WriteFigureBytes(fig).bytes, 30);
  ASSERT_TRUE(once.ok) << once.error;
  const FigureReadResult twice = ReadFigureBytes(WriteFigureBytes(once.figure).bytes, 30);
  ASSERT_TRUE(twice.ok) << twice.error;
  EXPECT_EQ(PersistedDifference(once.figure, twice.figure, RealMatch::Exact), "");
}

TEST(FigureRoundTrip, ComparisonSeesEachKindOfDifference) {
  FigureGenerator generator(11);
  Figure a;
  // Redraws until there is a step and a point, since the edits below touch Steps[1] and Points[1].
  do a = generator.Make(30);
  while (a.StepCount == 0 || a.ObjCount[KindPoint] == 0);
  const std::pair<const char*, void (*)(Figure&)> edits[] = {
      {"Steps[1].Code", [](Figure& f) { f.Steps[1].Code = "QQ"; }},
      {"Steps[1].Out[2].Index", [](Figure& f) { ++f.Steps[1].Out[2].Index; }},
      {"Steps[1].Swap", [](Figure& f) { f.Steps[1].Swap = f.Steps[1].Swap ? kFalse : kTrue; }},
      {"Points[1].Param", [](Figure& f) { f.Points[1].Param += 1; }},
      {"Points[1].Name", [](Figure& f) { f.Points[1].Name.assign("別の名前"); }},
      {"ObjCount[9]", [](Figure& f) { ++f.ObjCount[9]; }},
  };
  for (const auto& [field, edit] : edits) {
    Figure b = a;
    edit(b);
    // The report must start with the path of the one edited field.
    EXPECT_TRUE(PersistedDifference(a, b).starts_with(field)) << PersistedDifference(a, b);
  }
  Figure marker = a;
  // An input kind raised by 100 must compare as equal.
  marker.Steps[1].In[1] = {static_cast<i16>(a.Steps[1].In[1].Kind + 100), a.Steps[1].In[1].Index};
  EXPECT_EQ(PersistedDifference(a, marker), "");  // inputs are kept modulo 100
}

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every file kept in these folders: the fuzzer's seeds (all good figures)
// and the inputs it once found a fault with (any outcome but a crash).
TEST(FigureRoundTrip, KeptFilesReadSafelyAndRoundTrip) {
  // The fuzzer seeds sit two levels above the test data folder.
  const fs::path seeds = fs::path(VT_TEST_DATA_DIR).parent_path().parent_path() / "fuzz/corpus/figure";
  const fs::path regressions = fs::path(VT_TEST_DATA_DIR) / "io/fuzz-figure";
  int seen = 0;
  for (const fs::path& folder : {seeds, regressions}) {
    // A folder that is absent is skipped. seen, checked at the end, still requires at least one
    // file.
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      ++seen;
      const FigureReadResult read = ReadFigureBytes(Contents(entry.path()), 30);
      if (folder == seeds) {
        // Seeds are known good figures, so each must read.
        EXPECT_TRUE(read.ok) << entry.path() << ": " << read.error;
      }
      if (!read.ok) {
        // A regression input may be refused, but only with a reason.
        EXPECT_FALSE(read.error.empty()) << entry.path();
        continue;
      }
      EXPECT_EQ(RoundTripFault(read.figure, 30), "") << entry.path();
    }
  }
  EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace vt
