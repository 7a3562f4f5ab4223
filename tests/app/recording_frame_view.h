/*
 * Lets the main frame run with no real window behind it. Requests to show, refresh or store
 * something append a name to one log in the order they arrive, while caption, maximized state,
 * version text and file lists overwrite a field, so a test sees their last value. Questions are
 * answered from fields the test sets before it drives the frame. The log is not cleared here, so
 * counts run over the object's whole life unless the test empties it.
 */
#pragma once
// A window for the main frame's tests: it records what the frame asks of it
// and answers the frame's questions from its fields.
#include <QSizeF>
#include <QStringList>

#include "app/main_frame.h"

// Counts what the frame asks of its window.
struct RecordingView : TMainFrameView {
    QStringList Calls;
    QString Caption;
    bool Maximized = false;
    QString Version;
    TMainPage Page = TMainPage::PT;
    QSizeF MapClient{800, 600};
    // Newest first, as the start page shows them.
    QStringList Recent, Examples;
    TNewProjectTests Tests;
    bool DontShowAgain = false, ConversionOK = true, Modal = false;

    // Compares whole, case-sensitive strings, so a misspelled name gives 0 instead of an error.
    int Count(const QString &call) const { return int(Calls.count(call)); }

    void ShowStartPage() override { Calls << "ShowStartPage"; }
    void ShowProjectPages() override { Calls << "ShowProjectPages"; }
    void LeaveStartPage() override { Calls << "LeaveStartPage"; }
    void SetCaption(const QString &caption) override { Caption = caption; }
    void SetMaximized(bool maximized) override { Maximized = maximized; }
    void SetVersionLabel(const QString &text) override { Version = text; }
    void SetStatusNotice(const QString &) override {}
    // One request logs under two names, so a test can tell showing from hiding.
    void SetExamplesVisible(bool visible) override { Calls << (visible ? "ExamplesShown" : "ExamplesHidden"); }
    TMainPage ActivePage() const override { return Page; }
    QSizeF MapClientSize() const override { return MapClient; }
    void InvalidateReport() override { Calls << "InvalidateReport"; }
    void InvalidateMap() override { Calls << "InvalidateMap"; }
    void LoadAnalysisBarState() override { Calls << "LoadAnalysisBarState"; }
    void StoreAnalysisBarState() override { Calls << "StoreAnalysisBarState"; }
    void ShowRecentFiles(const TFileInfolist &files) override
    {
        Calls << "ShowRecentFiles";
        Recent.clear();
        // Walks from the last entry to the first: files A, B, C become C, B, A. An empty list
        // starts at -1 and leaves Recent empty.
        for (int i = files.Count() - 1; i >= 0; --i)
            Recent << files.Item(i).Filename;
    }
    void ShowExampleFiles(const TFileInfolist &files) override
    {
        // Keeps the list's own order and logs no call, so tests look at Examples instead of Count.
        Examples.clear();
        for (int i = 0; i < files.Count(); ++i)
            Examples << files.Item(i).Filename;
    }
    TNewProjectTests NewProjectTests() const override { return Tests; }
    bool ConfirmFileConversion(bool &dontShowAgain) override
    {
        Calls << "ConfirmFileConversion";
        // Overwrites whatever the caller passed in, also when the conversion is declined.
        dontShowAgain = DontShowAgain;
        return ConversionOK;
    }
    bool ModalDialogOpen() const override { return Modal; }
    // No editor is open in a window without widgets.
    bool FinishOpenEditor(bool) override { return true; }
    void UpdateActionStates() override { Calls << "UpdateActionStates"; }
    void ApplyOptions() override { Calls << "ApplyOptions"; }
    void ShowStatusMessage() override { Calls << "ShowStatusMessage"; }
    void ShowNoFitDialog() override { Calls << "ShowNoFitDialog"; }
    void ShowMethodParams() override { Calls << "ShowMethodParams"; }
    void ShowMoreParams() override { Calls << "ShowMoreParams"; }
};
