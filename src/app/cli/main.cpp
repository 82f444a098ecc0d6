// veltragon-cli: figure files without a window — the data report, checks,
// recomputation, export and the deformation benchmark.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "CliDraw.h"
#include "CliFigure.h"
#include "construct/Catalogue.h"
#include "deform/Benchmark.h"
#include "engine/Recompute.h"
#include "engine/DependencyCheck.h"
#include "session/DataReport.h"

namespace {

using vt::cli::LoadFigure;

constexpr const char* kUsage =
    "使い方: veltragon-cli COMMAND ...\n"
    "  report FILE               作図データの分析を出力する (UTF-8)\n"
    "  check FILE                図形ファイルを調べる (問題がなければ終了状態 0)\n"
    "  recompute FILE -o OUT     読み込んで再計算し、OUT に保存する\n"
    "  export FILE OUT           図を PNG / SVG / PDF に書き出す (拡張子で選ぶ) [--axes]\n"
    "  bench FILE [--draw]       点 1 を 100 回動かす変形ベンチマーク\n";

int Fail(const std::string& message) {
  std::cerr << message << "\n";
  return 1;
}

// The report is built with CR LF line ends (its file form); a terminal wants LF.
std::string WithNewlines(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

int Report(const std::string& path) {
  vt::Figure fig;
  if (std::string error = LoadFigure(path, fig); !error.empty()) return Fail(error);
  std::cout << WithNewlines(vt::FigureDataReport(fig, path, vt::CodeName));
  return 0;
}

int Check(const std::string& path) {
  vt::Figure fig;
  if (std::string error = LoadFigure(path, fig); !error.empty()) return Fail(error);
  const auto problems = vt::CheckFigureAndDependencies(fig);
  int errors = 0;
  for (const auto& problem : problems) {
    std::cout << (problem.error ? "エラー: " : "注意: ") << problem.text << "\n";
    if (problem.error) ++errors;
  }
  int missing = 0;
  for (int i = 1; i <= fig.ObjCount[vt::KindPoint]; ++i) missing += fig.Points[i].chk == 0;
  for (int i = 1; i <= fig.ObjCount[vt::KindLine]; ++i) missing += fig.Lines[i].chk == 0;
  for (int i = 1; i <= fig.ObjCount[vt::KindCircle]; ++i) missing += fig.Circles[i].chk == 0;
  std::cout << path << ": 手順 " << fig.StepCount << ", 変数 " << fig.ObjCount[vt::KindNumber] << ", 点 "
            << fig.ObjCount[vt::KindPoint] << ", 直線 " << fig.ObjCount[vt::KindLine] << ", 円 "
            << fig.ObjCount[vt::KindCircle] << "; 現在の位置で作れない図形 " << missing << "; エラー " << errors << "\n";
  return errors == 0 ? 0 : 1;
}

int Recompute(const std::string& path, const std::string& out) {
  vt::Figure fig;
  if (std::string error = LoadFigure(path, fig); !error.empty()) return Fail(error);
  if (std::string error = vt::cli::SaveFigure(out, fig); !error.empty()) return Fail(error);
  return 0;
}

int Export(const std::string& path, const std::string& out, bool axes) {
  vt::Figure fig;
  if (std::string error = LoadFigure(path, fig); !error.empty()) return Fail(error);
  if (std::string error = vt::cli::ExportFigureFile(fig, out, axes); !error.empty()) return Fail(error);
  return 0;
}

int Bench(const std::string& path, bool draw) {
  vt::Figure fig;
  if (std::string error = LoadFigure(path, fig); !error.empty()) return Fail(error);
  if (fig.ObjCount[vt::KindPoint] < 1) return Fail(path + ": 点がないので動かせません。");
  if (draw && !vt::cli::DrawingAvailable()) return Fail(vt::cli::ExportFigureFile(fig, "", false));
  constexpr double kKeyStep = 0.5;  // world units per key step
  vt::SilentNotifier quiet;
  const auto drawer = draw ? vt::cli::MakeStepDrawer(fig) : std::function<void()>{};
  const vt::BenchmarkTimes times = vt::RunDeformBenchmark(fig, quiet, 5, kKeyStep, drawer);
  std::printf("%s: steps %d, numbers %d, points %d, lines %d, circles %d\n", path.c_str(), fig.StepCount,
              fig.ObjCount[vt::KindNumber], fig.ObjCount[vt::KindPoint], fig.ObjCount[vt::KindLine],
              fig.ObjCount[vt::KindCircle]);
  std::printf("%d moves of point 1%s, 5 repetitions after a warm-up: median %.2f us/move, minimum %.2f us/move\n",
              vt::kBenchmarkSteps, draw ? " with drawing (1280x800)" : "", times.median, times.minimum);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto has = [&](const char* flag) { return std::find(args.begin(), args.end(), flag) != args.end(); };
  std::vector<std::string> plain;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o" && i + 1 < args.size()) {
      ++i;
      continue;
    }
    if (args[i].rfind("--", 0) != 0) plain.push_back(args[i]);
  }
  auto option = [&](const char* flag) -> std::string {
    const auto it = std::find(args.begin(), args.end(), flag);
    return it != args.end() && it + 1 != args.end() ? *(it + 1) : std::string();
  };
  if (plain.size() >= 2) {
    const std::string& command = plain[0];
    const std::string& file = plain[1];
    if (command == "report" && plain.size() == 2) return Report(file);
    if (command == "check" && plain.size() == 2) return Check(file);
    if (command == "recompute" && plain.size() == 2 && !option("-o").empty()) return Recompute(file, option("-o"));
    if (command == "export" && plain.size() == 3) return Export(file, plain[2], has("--axes"));
    if (command == "bench" && plain.size() == 2) return Bench(file, has("--draw"));
  }
  std::cerr << kUsage;
  return 2;
}
