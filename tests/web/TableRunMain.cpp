// The desktop side of the browser build's comparison:
//   web_tables run FILE...          the tables of each figure file (TableRun)
//   web_tables make DIR COUNT SEED  writes COUNT random figures of the
//                                   benchmark generator and COUNT random
//                                   constructions into DIR
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "BenchFigure.h"
#include "TableRun.h"
#include "engine/RandomFigure.h"
#include "engine/Recompute.h"
#include "io/FigureWriter.h"
#include "numbers/Labels.h"

namespace {

using namespace vt;

// The same numbers on every platform (the standard distributions are not).
class Sequence {
 public:
  explicit Sequence(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15u + 1) {}
  std::uint64_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  double Uniform(double a, double b) { return a + (b - a) * static_cast<double>(Next() >> 11) * 0x1p-53; }
  int Int(int a, int b) { return a + static_cast<int>(Next() % static_cast<std::uint64_t>(b - a + 1)); }

 private:
  std::uint64_t state_;
};

bool Write(Figure& fig, const std::string& path) {
  SilentNotifier quiet;
  FullRecompute(fig, quiet);
  BuildLabels(fig);
  const FigureWriteResult written = WriteFigureBytes(fig);
  if (!written.ok) {
    std::cerr << path << ": " << written.error << "\n";
    return false;
  }
  std::ofstream(path, std::ios::binary) << written.bytes;
  return true;
}

int Make(const std::string& dir, int count, unsigned seed) {
  Sequence random(seed);
  for (int n = 0; n < count; ++n) {
    // A benchmark figure of a few units, chained or independent, its free
    // points moved off their usual places.
    Figure fig;
    const int units = random.Int(1, 12);
    if (random.Int(0, 1)) BuildBenchFigure(fig, units);
    else BuildIndependentBenchFigure(fig, units);
    for (int i = 1; i <= fig.ObjCount[KindPoint]; ++i) {
      PointObj& p = fig.Points[static_cast<std::size_t>(i)];
      if (p.Independent == 0 || p.BindKind != BindFree) continue;
      p.X += random.Uniform(-4, 4);
      p.Y += random.Uniform(-4, 4);
    }
    if (!Write(fig, dir + "/bench-" + std::to_string(n) + "-k" + std::to_string(units) + ".qx4")) return 1;
    // A construction of random steps of every code.
    test::RandomFigureMaker maker(seed * 1000 + static_cast<unsigned>(n));
    Figure any = maker.Make(random.Int(10, 60));
    if (!Write(any, dir + "/random-" + std::to_string(n) + ".qx4")) return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "make" && argc == 5) return Make(argv[2], std::stoi(argv[3]), static_cast<unsigned>(std::stoul(argv[4])));
  if (command == "run" && argc > 2) {
    for (int i = 2; i < argc; ++i) {
      std::ifstream in(argv[i], std::ios::binary);
      if (!in) {
        std::cerr << "cannot read " << argv[i] << "\n";
        return 1;
      }
      std::stringstream bytes;
      bytes << in.rdbuf();
      const std::string path = argv[i];
      const std::string name = path.substr(path.find_last_of('/') + 1);
      std::cout << "### " << name << "\n" << test::RunTables(bytes.str(), name);
    }
    return 0;
  }
  std::cerr << "usage: web_tables run FILE... | web_tables make DIR COUNT SEED\n";
  return 2;
}
