// veltragon-cli: figure files without a window — the data report, checks,
// recomputation, export and the deformation benchmark.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "CliDraw.h"
#include "CliFigure.h"
#include "construct/Catalogue.h"
#include "deform/Benchmark.h"
#include "deform/LocusStore.h"
#include "engine/Recompute.h"
#include "engine/DependencyCheck.h"
#include "io/FigurePage.h"
#include "session/DataReport.h"

namespace {

using vt::cli::LoadFigure;

// Printed to standard error whenever the arguments match no command, and main then exits with
// status 2. Errors inside a recognised command go through Fail and give status 1 instead.
constexpr const char* kUsage =
    "使い方: veltragon-cli COMMAND ...\n"
    "  report FILE               作図データの分析を出力する (UTF-8)\n"
    "  check FILE                図形ファイルを調べる (問題がなければ終了状態 0)\n"
    "  recompute FILE -o OUT     読み込んで再計算し、OUT に保存する\n"
    "  export FILE OUT           図を PNG / SVG / PDF / TikZ (.tex) / Webページ (.html) に書き出す (拡張子で選ぶ)\n"
    "                            [--axes] [--scale CM (1 単位の cm)] [--fit view|figure]\n"
    "                            [--player-dir DIR (Webページのプレーヤーを DIR に置いて共有する)]\n"
    "  bench FILE [--draw]       点 1 を 100 回動かす変形ベンチマーク\n"
    "        [--dpr R]           描画の画素比 (1 または 2)\n"
    "        [--traces N]        計測の前に N 行の軌跡を記録しておく\n"
    "        [--whole-frames]    毎回すべてを描き直す (比較用)\n";

// The largest number of centimetres per world unit that --scale accepts. ExportOptionsFrom rejects
// larger values with the message that names this limit.
constexpr double kMaxScaleCm = 100;

// Every command reports failure through this function, so a failed command writes its message to
// standard error and exits with status 1.
int Fail(const std::string& message) {
  std::cerr << message << "\n";
  return 1;
}

// The report is built with CR LF line ends (its file form); a terminal wants LF.
std::string WithNewlines(std::string text) {
  // Removing every CR turns each CR LF into LF. A lone CR anywhere else in the text is dropped as
  // well.
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

int Report(const std::string& path) {
  vt::Figure fig;
  // LoadFigure returns an empty string on success, so any text here is the user's error message,
  // and the command stops before the report is built.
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
    // Only problems flagged as errors count toward the exit status of 1. The rest are printed as
    // notes and leave the status at 0.
    std::cout << (problem.error ? "エラー: " : "注意: ") << problem.text << "\n";
    if (problem.error) ++errors;
  }
  int missing = 0;
  // Objects whose chk is 0 are counted into the total that the summary calls not constructible at
  // the current position. Rows run from 1 to each kind's count, and this total does not change the
  // exit status.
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
  // The figure is saved exactly as LoadFigure left it, that is, after its recompute.
  if (std::string error = vt::cli::SaveFigure(out, fig); !error.empty()) return Fail(error);
  return 0;
}

// The export options from the command line, or the message that says what is wrong.
std::string ExportOptionsFrom(const std::vector<std::string>& args, vt::cli::ExportOptions& options) {
  // --axes is a bare switch, so it is matched anywhere in the arguments. --fit and --scale read
  // the argument that follows them, and when either is given twice, the later one wins.
  options.axes = std::find(args.begin(), args.end(), "--axes") != args.end();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool last = i + 1 == args.size();
    if (args[i] == "--fit") {
      // A flag in last place has no value. The empty string then fails the check and produces the
      // error message.
      const std::string value = last ? std::string() : args[i + 1];
      if (value != "view" && value != "figure") return "--fit には view か figure を指定してください。";
      options.fitFigure = value == "figure";
    } else if (args[i] == "--scale") {
      const std::string value = last ? std::string() : args[i + 1];
      std::size_t used = 0;
      double cm = 0;
      try {
        // stod reads a leading number and reports how many characters it used. The value counts
        // only if it used all of them, so "2cm" (1 of 3 used) is rejected. Text that stod cannot
        // read at all is rejected too, because the catch sets used to 0.
        cm = std::stod(value, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      // !(cm > 0) also rejects NaN. Example: "2.5" gives 2.5 cm per unit, while "0", "-1" and
      // "150" are all rejected.
      if (value.empty() || used != value.size() || !(cm > 0) || cm > kMaxScaleCm)
        return "--scale には 1 単位の長さを 0 より大きく 100 以下の cm で指定してください: " + value;
      options.cmPerUnit = cm;
    }
  }
  return {};
}

bool IsWebPage(const std::string& out) {
  // Only the extension decides, lowercased byte by byte, so "Fig.HTML" and "x.htm" both give a web
  // page. The unsigned char cast keeps tolower defined for bytes above 127.
  const std::string ext = std::filesystem::path(out).extension().string();
  std::string lower;
  for (char c : ext) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == ".html" || lower == ".htm";
}

// The folder of this program, where the player's script is looked for.
std::string ProgramDir() {
  std::error_code error;
  // /proc/self/exe is the Linux link to the running executable. If it cannot be read, the result
  // is an empty string, not an exception.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string();
}

int Export(const std::string& path, const std::string& out, const std::vector<std::string>& args) {
  // The web page path never reads --axes, --scale or --fit. It checks --player-dir before loading,
  // so a missing folder name fails without reading FILE.
  if (IsWebPage(out)) {
    const auto it = std::find(args.begin(), args.end(), "--player-dir");
    const std::string playerDir = it != args.end() && it + 1 != args.end() ? *(it + 1) : std::string();
    if (it != args.end() && playerDir.empty()) return Fail("--player-dir にはフォルダを指定してください。");
    vt::Figure fig;
    if (std::string error = LoadFigure(path, fig); !error.empty()) return Fail(error);
    std::string player;
    // The player script must be read before the page is written, and failing to read it stops the
    // export with the returned message.
    if (const vt::FileStatus found = vt::ReadPlayerScript(ProgramDir(), player); !found.ok()) return Fail(found.message);
    const vt::FileStatus written = vt::WriteFigurePage(fig, out, player, playerDir);
    return written.ok() ? 0 : Fail(written.message);
  }
  vt::cli::ExportOptions options;
  // The options are validated before the figure is loaded, so a bad flag fails without reading
  // FILE.
  if (std::string error = ExportOptionsFrom(args, options); !error.empty()) return Fail(error);
  vt::Figure fig;
  if (std::string error = LoadFigure(path, fig); !error.empty()) return Fail(error);
  if (std::string error = vt::cli::ExportFigureFile(fig, out, options); !error.empty()) return Fail(error);
  return 0;
}

// The parsed bench flags. main fills them in, and Bench checks their ranges before it runs
// anything.
struct BenchOptions {
  bool draw = false;
  double devicePixelRatio = 1;
  long traces = 0;
  bool wholeFrames = false;
};

int Bench(const std::string& path, const BenchOptions& options) {
  vt::Figure fig;
  if (std::string error = LoadFigure(path, fig); !error.empty()) return Fail(error);
  // The benchmark moves point 1, so a figure with no points is refused.
  if (fig.ObjCount[vt::KindPoint] < 1) return Fail(path + ": 点がないので動かせません。");
  if (options.draw && !vt::cli::DrawingAvailable()) return Fail(vt::cli::ExportFigureFile(fig, "", false));
  // The test is written as a negated range so that a NaN from --dpr is rejected too.
  if (!(options.devicePixelRatio >= 1 && options.devicePixelRatio <= 4))
    return Fail("--dpr は 1 から 4 までの数で指定してください。");
  // main has already clamped traces to -1..1e9. So a negative count (now -1) or a count above the
  // store's limit ends here.
  if (options.traces < 0 || options.traces > static_cast<long>(vt::kLocusStoreLimit))
    return Fail("--traces は 0 から " + std::to_string(vt::kLocusStoreLimit) + " までの数で指定してください。");
  constexpr double kKeyStep = 0.5;  // world units per key step
  vt::SilentNotifier quiet;
  vt::LocusStore traces;
  // The trace rows are recorded before timing starts, so the timed moves run with them in place
  // but their recording is not measured.
  vt::RecordBenchmarkTraces(fig, traces, static_cast<std::size_t>(options.traces), quiet);
  vt::cli::StepDrawing how;
  how.DevicePixelRatio = options.devicePixelRatio;
  how.Traces = &traces;
  how.WholeFrames = options.wholeFrames;
  // Without --draw, an empty std::function is passed as the drawer.
  const auto drawer = options.draw ? vt::cli::MakeStepDrawer(fig, how) : std::function<void()>{};
  // The 5 here is the repetition count that the result line below reports.
  const vt::BenchmarkTimes times = vt::RunDeformBenchmark(fig, quiet, 5, kKeyStep, drawer);
  std::printf("%s: steps %d, numbers %d, points %d, lines %d, circles %d\n", path.c_str(), fig.StepCount,
              fig.ObjCount[vt::KindNumber], fig.ObjCount[vt::KindPoint], fig.ObjCount[vt::KindLine],
              fig.ObjCount[vt::KindCircle]);
  std::string drawing;
  if (options.draw) {
    char text[160];
    std::snprintf(text, sizeof text, " with drawing (1280x800, ratio %g%s)", options.devicePixelRatio,
                  options.wholeFrames ? ", whole frames" : "");
    drawing = text;
  }
  // Reports the rows the store actually holds across its point, line and circle lists after
  // RecordBenchmarkTraces, not the number that was asked for.
  if (options.traces > 0) drawing += ", " + std::to_string(traces.Points.size() + traces.Lines.size() + traces.Circles.size()) + " trace rows";
  std::printf("%d moves of point 1%s, 5 repetitions after a warm-up: median %.2f us/move, minimum %.2f us/move\n",
              vt::kBenchmarkSteps, drawing.c_str(), times.median, times.minimum);
  return 0;
}

// A whole number or a decimal given after `flag`; `fallback` without the flag.
bool NumberOption(const std::vector<std::string>& args, const char* flag, double fallback, double& value) {
  // value takes the fallback first, so an absent flag succeeds with it. Example: "--dpr 2" gives
  // 2, while "--dpr 2x" uses 1 of 2 characters and returns false, as does a flag in last place.
  value = fallback;
  const auto it = std::find(args.begin(), args.end(), flag);
  if (it == args.end()) return true;
  if (it + 1 == args.end()) return false;
  try {
    std::size_t used = 0;
    value = std::stod(*(it + 1), &used);
    return used == (it + 1)->size();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // argv[0], the program's name, is left out.
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto has = [&](const char* flag) { return std::find(args.begin(), args.end(), flag) != args.end(); };
  std::vector<std::string> plain;
  // Collects the positional arguments. A value-taking option skips itself and its value, and any
  // other argument beginning with "--" is dropped. Example: "bench fig.vt --dpr 2 --draw" leaves
  // plain = {bench, fig.vt}.
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Options that take a value.
    if ((args[i] == "-o" || args[i] == "--scale" || args[i] == "--fit" || args[i] == "--dpr" ||
         args[i] == "--traces" || args[i] == "--player-dir") &&
        i + 1 < args.size()) {
      ++i;
      continue;
    }
    if (args[i].rfind("--", 0) != 0) plain.push_back(args[i]);
  }
  // Returns the argument after the first occurrence of flag, or an empty string when the flag is
  // absent or last.
  auto option = [&](const char* flag) -> std::string {
    const auto it = std::find(args.begin(), args.end(), flag);
    return it != args.end() && it + 1 != args.end() ? *(it + 1) : std::string();
  };
  // Each command needs an exact count of positional arguments, and recompute also needs a
  // non-empty -o value. Anything else falls through to the usage text.
  if (plain.size() >= 2) {
    const std::string& command = plain[0];
    const std::string& file = plain[1];
    if (command == "report" && plain.size() == 2) return Report(file);
    if (command == "check" && plain.size() == 2) return Check(file);
    if (command == "recompute" && plain.size() == 2 && !option("-o").empty()) return Recompute(file, option("-o"));
    if (command == "export" && plain.size() == 3) return Export(file, plain[2], args);
    if (command == "bench" && plain.size() == 2) {
      BenchOptions bench;
      double traces = 0;
      bench.draw = has("--draw");
      bench.wholeFrames = has("--whole-frames");
      // traces is parsed as a double and must be whole. "2.5" fails because its floor is 2, and
      // NaN fails because it equals nothing, not even its own floor.
      if (!NumberOption(args, "--dpr", 1, bench.devicePixelRatio) || !NumberOption(args, "--traces", 0, traces) ||
          traces != std::floor(traces))
        return Fail("--dpr と --traces には数を指定してください。");
      // The clamp keeps the conversion to long in range. Any negative count becomes -1, which
      // Bench then rejects.
      bench.traces = static_cast<long>(std::max(-1.0, std::min(traces, 1e9)));
      return Bench(file, bench);
    }
  }
  std::cerr << kUsage;
  return 2;
}
