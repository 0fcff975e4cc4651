// Fixture files for the tarnwick-cli tests and a way to run the commands in-process.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/CliApp.h"
#include "cli/CliPlatform.h"
#include "tests/support/IconFixtures.h"

namespace twtest {

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

inline CliRun RunCliInProcess(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int code = tw::RunCli(args, out, err, false);
    return {code, out.str(), err.str()};
}

// app.dll: groups 1 (32x32 4 and 8 bits, 48x48 32 bits), 5 (mono), 7 (16 bits only) and
// "MAIN" (32x32 4 bits plus an image id the module lacks), so indices 0..3 are 1, 5, 7, MAIN.
// lib.icl: one 16-bit library group (mono, 32x32 8 bits). pic.ico: 32x32 8 bits, 48x48 32 bits.
// note.txt: no icon source. empty.ico: an icon file without images.
class CliFiles : public testing::Test {
protected:
    void SetUp() override
    {
        tw::UsePlatformResourceLoader();
        img4 = MakeBitmapImage(32, 32, 4, 1);
        img8 = MakeBitmapImage(32, 32, 8, 2);
        img32 = MakeBitmapImage(48, 48, 32, 3);
        mono = MakeBitmapImage(16, 16, 1, 4);
        img16bit = MakeBitmapImage(16, 16, 16, 5);
        CPeBuilder pe;
        pe.AddIcon(1, img4).AddIcon(2, img8).AddIcon(3, img32).AddIcon(4, mono).AddIcon(6, img16bit);
        pe.AddGroup(1, {1, 2, 3}).AddGroup(5, {4}).AddGroup(7, {6}).AddGroup("MAIN", {1, 9});
        app = dir.File("app.dll");
        WriteBytesToFile(app, pe.Build());
        lib = dir.File("lib.icl");
        WriteBytesToFile(lib, CNeBuilder().AddIcon(1, mono).AddIcon(2, img8).AddGroup({1, 2}).Build());
        pic = dir.File("pic.ico");
        WriteBytesToFile(pic, MakeIcoFile({img8, img32}));
        note = dir.File("note.txt");
        WriteBytesToFile(note, Bytes{'h', 'e', 'l', 'l', 'o'});
        emptyIco = dir.File("empty.ico");
        WriteBytesToFile(emptyIco, MakeIcoFile({}));
    }

    // A path in the fixture folder; parts joined with the platform's separator.
    std::string Path(const std::vector<std::string>& parts) const
    {
        std::string path = dir.Path();
        for (const std::string& part : parts)
            path += (path.back() == tw::PathSeparator() ? "" : std::string(1, tw::PathSeparator())) + part;
        return path;
    }

    // The folder scans walk: tree/app.dll, tree/sub/pic.ico, tree/sub/note.txt,
    // tree/sub/deep/lib.icl; returns the path of tree.
    std::string MakeScanTree() const
    {
        const std::string root = Path({"tree"});
        EXPECT_TRUE(tw::MakeFolder(root));
        EXPECT_TRUE(tw::MakeFolder(Path({"tree", "sub"})));
        EXPECT_TRUE(tw::MakeFolder(Path({"tree", "sub", "deep"})));
        WriteBytesToFile(Path({"tree", "app.dll"}), ReadBytesFromFile(app));
        WriteBytesToFile(Path({"tree", "sub", "pic.ico"}), ReadBytesFromFile(pic));
        WriteBytesToFile(Path({"tree", "sub", "note.txt"}), ReadBytesFromFile(note));
        WriteBytesToFile(Path({"tree", "sub", "deep", "lib.icl"}), ReadBytesFromFile(lib));
        return root;
    }

    CTempDir dir;
    Bytes img4, img8, img32, mono, img16bit;
    std::string app, lib, pic, note, emptyIco;
};

}  // namespace twtest
