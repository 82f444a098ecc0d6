/*
 * Checks ExportFigure, which picks the format from the file's extension: PNG, SVG, PDF, or an HTML
 * page that carries a player script and the figure. The fixture fills one filled-square point
 * named with a full-width letter and one horizontal segment by hand, then exports them into a
 * temporary folder. The files are read back as images or raw bytes. For the HTML page, the
 * embedded figure is decoded and parsed again with ReadFigureBytes. The failing cases check that
 * the error names the problem and that no file is created or changed.
 */
#include "ui/FigureExport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "io/FigureReader.h"

namespace vt {
namespace {

class FigureExportTest : public ::testing::Test {
 protected:
  FigureExportTest() {
    InitFigure(fig, 30);
    SetScreen(view, 201, 101);
    options.BackColor = {255, 255, 255};
    PointObj& p = fig.Points[1];
    // Colour 1 must appear as pure red at the point's own pixel; the filled square makes the pixel
    // at its centre take that colour.
    p.X = 1, p.Y = 1, p.chk = kChkExists, p.Shape = ShapeFilledSquare, p.Color = 1, p.Name = std::string_view("Ａ");
    LineObj& l = fig.Lines[1];
    l.X1 = -3, l.Y1 = -1, l.X2 = 3, l.Y2 = -1, l.DX = 1, l.chk = kChkExists, l.LineKind = LineSegment;
    // The rows are written directly rather than appended, so the counts of one point and one line
    // are set by hand.
    fig.ObjCount[KindPoint] = 1;
    fig.ObjCount[KindLine] = 1;
  }

  QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
  ExportResult Export(const QString& path) { return ExportFigure(path, fig, view, options, notify); }

  static QByteArray Contents(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty bytes, which compare unequal to any real
    // content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir;
  Figure fig;
  ViewState view;
  RenderOptions options;
  SilentNotifier notify;
};

TEST_F(FigureExportTest, PngHasTheViewSizeAndTheFigure) {
  const QString path = Path("図.png");
  const ExportResult result = Export(path);
  ASSERT_TRUE(result.ok) << result.error.toStdString();
  const QImage image(path);
  ASSERT_EQ(image.size(), QSize(201, 101));
  const PixelPoint p = WorldToPixel(view, 1, 1);
  EXPECT_EQ(image.pixelColor(static_cast<int>(p.X), static_cast<int>(p.Y)), QColor(255, 0, 0));
  // (0,-1) lies on the segment from (-3,-1) to (3,-1), so its pixel must be black.
  const PixelPoint q = WorldToPixel(view, 0, -1);
  EXPECT_EQ(image.pixelColor(static_cast<int>(q.X), static_cast<int>(q.Y)), QColor(0, 0, 0));
}

TEST_F(FigureExportTest, SvgAndPdfByExtension) {
  ASSERT_TRUE(Export(Path("a.svg")).ok);
  const QByteArray svg = Contents(Path("a.svg"));
  EXPECT_TRUE(svg.contains("<svg"));
  EXPECT_TRUE(svg.contains("Noto Sans CJK JP"));
  // The name may be written as the raw character or as either XML character reference to it.
  EXPECT_TRUE(svg.contains("Ａ") || svg.contains("&#xff21;") || svg.contains("&#65313;"));
  ASSERT_TRUE(Export(Path("a.PDF")).ok);
  // The upper-case extension still selects PDF.
  EXPECT_TRUE(Contents(Path("a.PDF")).startsWith("%PDF"));
}

TEST_F(FigureExportTest, FailuresReportAndLeaveExistingFilesAlone) {
  const QString existing = Path("keep.txt");
  {
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  // A .txt target is refused with an error that lists the supported formats, and the old contents
  // stay as they were.
  const ExportResult unknown = Export(existing);
  EXPECT_FALSE(unknown.ok);
  EXPECT_TRUE(unknown.error.contains(QStringLiteral("png, svg, pdf")));
  EXPECT_EQ(Contents(existing), QByteArray("old"));

  // A missing folder is not created: the export fails and names the file it could not write.
  const ExportResult missingFolder = Export(Path("no/such/folder/x.png"));
  EXPECT_FALSE(missingFolder.ok);
  EXPECT_TRUE(missingFolder.error.contains(QStringLiteral("x.png")));
  EXPECT_FALSE(QFile::exists(Path("no/such/folder/x.png")));
}

TEST_F(FigureExportTest, ReplacesAnExistingPictureWhole) {
  const QString path = Path("b.png");
  ASSERT_TRUE(Export(path).ok);
  // The second export at 50 by 40 must replace the file whole, so the size read back is the new
  // one.
  SetScreen(view, 50, 40);
  ASSERT_TRUE(Export(path).ok);
  EXPECT_EQ(QImage(path).size(), QSize(50, 40));
}

// The web page takes the player that lies beside the program (here one of
// the test's own making, found before any built one).
TEST_F(FigureExportTest, WebPageCarriesThePlayerAndTheFigure) {
  // The player is placed in a web folder beside the test executable. It is removed right after the
  // export and before any assertion, so a failure leaves nothing behind.
  const QString playerDir = QCoreApplication::applicationDirPath() + QStringLiteral("/web");
  ASSERT_TRUE(QDir().mkpath(playerDir));
  const QString player = playerDir + QStringLiteral("/veltragon-player.js");
  {
    QFile file(player);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("/* the test's player */");
  }
  const ExportResult result = Export(Path("図.html"));
  QFile::remove(player);
  QDir().rmdir(playerDir);
  ASSERT_TRUE(result.ok) << result.error.toStdString();
  const QByteArray html = Contents(Path("図.html"));
  EXPECT_TRUE(html.contains("<script>\n/* the test's player */\n</script>"));
  EXPECT_TRUE(html.contains("<title>図</title>"));
  // This skips the 22-character marker and one more character after it. The base64 text then runs
  // up to the next </script>, with its line breaks removed before decoding.
  const QByteArray data = html.mid(html.indexOf("id=\"veltragon-figure\">") + 23);
  const QByteArray figure = QByteArray::fromBase64(data.left(data.indexOf("</script>")).replace('\n', ""));
  // The decoded bytes are parsed with capacity 30, the same capacity the fixture figure was made
  // with.
  const FigureReadResult read = ReadFigureBytes(std::string_view(figure.constData(), static_cast<std::size_t>(figure.size())), 30);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.figure.Points[1].X, 1);
  EXPECT_EQ(read.figure.Points[1].Name.view(), "Ａ");
}

}  // namespace
}  // namespace vt
