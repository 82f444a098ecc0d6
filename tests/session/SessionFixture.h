#pragma once
// A started session over a scripted host, with its settings folder and
// figure files in a temporary folder of its own.
#include <gtest/gtest.h>

#include <fstream>

#include "io/FigureFile.h"
#include "session/ScriptedHost.h"
#include "session/Session.h"
#include "support/FigureBuilder.h"

namespace vt::test {

class SessionFixture : public ::testing::Test {
 protected:
  SessionFixture() : host(folder.Path()), session(host) {}

  void Start(std::string_view commandLine = {}) { session.Start(601, 401, commandLine); }

  // A figure file with three free points and the segment between two of them.
  std::string WriteTriangleFile(std::string_view name) {
    FigureBuilder b;
    const ObjRef a = b.Free(1, 1), c = b.Free(4, 1);
    b.Free(2, 3);
    b.Make("L1", {a, c}, KindLine);
    b.Recompute();
    const std::string path = folder.File(name);
    EXPECT_TRUE(FigFileIO(b.fig, path, "W", {}).ok());
    return path;
  }

  std::string WriteTextFile(std::string_view name, std::string_view text) {
    const std::string path = folder.File(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  TempFolder folder;
  ScriptedHost host;
  Session session;
};

}  // namespace vt::test
