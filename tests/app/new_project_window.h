#pragma once
// Shows the main window and makes a new project with the start page's
// button, as a user starts. Call through ASSERT_NO_FATAL_FAILURE.
#include <QCommandLinkButton>
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "app/form_main.h"
#include "app/start_page.h"

inline void ShowWithNewProject(TFormMain &form)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.PanelWelcome->BtnCreateNewProject, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.Frame().ProjectOpen());
}
