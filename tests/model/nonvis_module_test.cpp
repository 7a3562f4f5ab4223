/*
 * Checks that the picture collections of TNonVisModul are complete, in their fixed order and
 * drawable, and that the size of a source image can be looked up by index or by name. Expected
 * counts, positions and names are written out, so adding or moving a picture means changing them
 * here. A failed lookup must return false and leave the caller's width and height alone.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "model/nonvis_module.h"

TEST(NonVisModul, CollectionsHoldTheirPicturesInOrder)
{
    TNonVisModul module;
    ASSERT_EQ(module.ImageCollectionMRV.Count(), 99);
    ASSERT_EQ(module.ImageCollWellGeometry.Count(), 7);
    ASSERT_EQ(module.ImageCollectionDiagnostic.Count(), 13);
    EXPECT_EQ(module.ImageCollectionMRV.Item(0).Name, QStringLiteral("about"));
    EXPECT_EQ(module.ImageCollectionMRV.Item(98).Name, QStringLiteral("download"));
    EXPECT_EQ(module.ImageCollectionMRV.IndexOf(QStringLiteral("logger")), 54);
    EXPECT_EQ(module.ImageCollectionDiagnostic.IndexOf(QStringLiteral("Legend")), 12);

    // Every picture of every collection can be read and drawn.
    for (const TImageCollection *c :
         {&module.ImageCollectionMRV, &module.ImageCollWellGeometry, &module.ImageCollectionDiagnostic}) {
        for (int i = 0; i < c->Count(); ++i) {
            SCOPED_TRACE(c->Item(i).Name.toStdString());
            int w = 0, h = 0;
            ASSERT_TRUE(TNonVisModul::GetSourceImageSize(c, i, w, h));
            EXPECT_GT(w, 0);
            EXPECT_GT(h, 0);
            EXPECT_FALSE(c->Icon(i).isNull());
        }
    }
}

TEST(NonVisModul, SourceImageSizeByIndexAndName)
{
    TNonVisModul module;
    int w = -1, h = -1;
    EXPECT_TRUE(TNonVisModul::GetSourceImageSize(&module.ImageCollectionMRV, 0, w, h));
    EXPECT_EQ(QSize(w, h), QSize(16, 16)); // the first source image is the small one
    EXPECT_TRUE(TNonVisModul::GetSourceImageSize(&module.ImageCollWellGeometry, QStringLiteral("verticalwell"), w, h));
    EXPECT_EQ(QSize(w, h), QSize(240, 320));

    // Reset after the successful lookups, so that any write by a failing call shows. Index 99 is
    // one past the last picture, 98.
    w = h = -1;
    EXPECT_FALSE(TNonVisModul::GetSourceImageSize(nullptr, 0, w, h));
    EXPECT_FALSE(TNonVisModul::GetSourceImageSize(&module.ImageCollectionMRV, -1, w, h));
    EXPECT_FALSE(TNonVisModul::GetSourceImageSize(&module.ImageCollectionMRV, 99, w, h));
    EXPECT_FALSE(TNonVisModul::GetSourceImageSize(&module.ImageCollectionMRV, QStringLiteral("no such"), w, h));
    EXPECT_FALSE(TNonVisModul::GetSourceImageSize(nullptr, QStringLiteral("about"), w, h));
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);
}
