// Every skin the program opens, opened through the toolkit itself.
#include "skin/names/skin_names.h"
#include "skin/t_skin.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

TEST(SkinSet, EverySkinOpensWithEveryNameTheProgramUses)
{
    // Each SKIN_FILES entry pairs a definition file with the element names looked up in it. A
    // fresh owner widget for each file keeps one skin's views from outliving its own pass.
    for (const skin_names::SkinFile& f : skin_names::SKIN_FILES) {
        QWidget owner;
        std::unique_ptr<TSkin> skin(
            TSkin::CreateOnForm(QStringLiteral(QV_SKINS_DIR "/"), QString::fromLatin1(f.file), &owner, nullptr));
        ASSERT_NE(skin, nullptr) << f.file;
        const QelBitmap* work = skin->WorkBitmap();
        ASSERT_NE(work, nullptr) << f.file;
        for (const char* name : f.names)
            EXPECT_NE(skin->FindButton(QString::fromLatin1(name)), nullptr) << f.file << ": " << name;
        // Each of the Over, Down, Disable and Hide pictures must exist and match the work bitmap's
        // width and height.
        for (const QelBitmap* state : {skin->Images().State(SkinLook::Over), skin->Images().State(SkinLook::Down),
                                       skin->Images().State(SkinLook::Disable), skin->Images().State(SkinLook::Hide)}) {
            ASSERT_NE(state, nullptr) << f.file;
            EXPECT_EQ(state->Width(), work->Width()) << f.file;
            EXPECT_EQ(state->Height(), work->Height()) << f.file;
        }
    }
}
