#pragma once
// Type curves: the dimensionless drawdown curve of one method for fixed
// values of its dimensionless parameters, drawn on the analysis chart for
// curve matching with its own line style and a label. TTypecurve serves
// pumping tests and refers to the pumping catalogue, TSlugTypecurve slug
// tests and the slug catalogue; TTypecurveList is an analysis's list of them.
#include <QString>
#include <cstdint>

#include "canvas/canvas.h"
#include "model/data_callbacks.h"
#include "model/object_stream.h"
#include "model/stream_font.h"
#include "platform/color.h"
#include "solutions/method_param.h"
#include "solutions/typecurve_dialog.h"

class TMethod;

// Line styles a type curve offers: psSolid, psDash, psDot, psDashDot,
// psDashDotDot, stored as their ordinals 0..4.
inline constexpr int TypecurveLineStyleCount = 5;
inline constexpr int TypecurveVertPosCount = 3;

class TTypecurve : public TObject {
    RAVELIN_CLASS_NAME(TTypecurve)
public:
    // Width 3, black, solid, label at tD = 1000 above the curve, no
    // parameters, the default font; the method is the first of the pumping
    // catalogue (Theis). Needs the catalogue.
    TTypecurve();
    // A blank curve for the loader: every field zero or empty, no method.
    explicit TTypecurve(TBlank) : FLineWidth(0), FLabelHorzPos(0) {}
    ~TTypecurve() override = default;

    // Takes the dialog's values over, all or nothing: the label position,
    // the list indices, the model and every grid cell of the model's
    // dimensionless parameters are checked first. A cell that is not a finite
    // number, or no model, shows an error naming it and returns false with
    // the curve unchanged. On success calls OnRefreshGraph with the curve.
    virtual bool ApplyProperties(const TTypecurveDialogFields &fields);
    // Opens the properties dialog, its Apply button bound to ApplyProperties;
    // RefreshGraph becomes OnRefreshGraph. True when closed with OK.
    virtual bool Edit(TNotifyEvent RefreshGraph);
    // The method's dimensionless drawdown at TD with the values of the
    // curve's parameters in list order; 0 without a method.
    virtual double Drawdown(double TD) const;

    // Width, style, horizontal position, vertical position, colour, font
    // (the 8-bit legacy form for files of major version 5 or lower), name,
    // method index in the curve's catalogue (−1 none), parameter list.
    // A style or vertical position outside its list, a method index beyond
    // the catalogue or a list item that is not a dimensionless parameter
    // fails with EReadError (EListError for the index); the curve is
    // changed only by a complete read.
    virtual void Read(TStream &S);
    virtual void Write(TStream &S) const;

    std::int32_t LineWidth() const { return FLineWidth; }
    void SetLineWidth(std::int32_t v) { FLineWidth = v; }
    const QString &Name() const { return FName; }
    void SetName(const QString &v) { FName = v; }
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { FColor = v; }
    TPenStyle LineStyle() const { return FLineStyle; }
    void SetLineStyle(TPenStyle v) { FLineStyle = v; }
    double LabelHorzPos() const { return FLabelHorzPos; }
    void SetLabelHorzPos(double v) { FLabelHorzPos = v; }
    TLblTypecuveVertPos LabelVertPos() const { return FLabelVertPos; }
    void SetLabelVertPos(TLblTypecuveVertPos v) { FLabelVertPos = v; }
    const TNotifyEvent &OnRefreshGraph() const { return FOnRefreshGraph; }
    void SetOnRefreshGraph(TNotifyEvent v) { FOnRefreshGraph = std::move(v); }

    // The solution the curve draws (a catalogue prototype, not owned).
    TMethod *Method = nullptr;
    // The curve's dimensionless parameters (TDimLessParam), in the order of
    // the method's.
    TMRVObjectlist DimLessParams{true};
    // The label font.
    TStreamFont Font;

protected:
    // The catalogue whose index the record stores.
    virtual const TMRVObjectlist &Catalogue() const;
    // The dialog's model list and the item to select.
    virtual void FillModels(TTypecurveDialogFields &fields) const;

private:
    std::int32_t FLineWidth = 3;
    QString FName;
    TColor FColor = clBlack;
    TPenStyle FLineStyle = psSolid;
    double FLabelHorzPos = 1000;
    TLblTypecuveVertPos FLabelVertPos = vpAbove;
    TNotifyEvent FOnRefreshGraph;
};

// A type curve of a slug test: its method and stored index belong to the
// slug catalogue, and its dialog offers only the first slug method.
class TSlugTypecurve : public TTypecurve {
    RAVELIN_CLASS_NAME(TSlugTypecurve)
public:
    // As TTypecurve, with the first slug method
    // (Cooper-Bredehoeft-Papadopulos).
    TSlugTypecurve();
    explicit TSlugTypecurve(TBlank) : TTypecurve(Blank) {}

protected:
    const TMRVObjectlist &Catalogue() const override;
    void FillModels(TTypecurveDialogFields &fields) const override;
};

// An analysis's type curves (owning).
class TTypecurveList : public TMRVObjectlist {
    RAVELIN_CLASS_NAME(TTypecurveList)
public:
    TTypecurveList() : TMRVObjectlist(true) {}
    explicit TTypecurveList(TBlank) : TMRVObjectlist(Blank) {}

    // Appends AObject when it is a type curve not yet in the list (the list
    // then owns it: it must belong to no other owner), then calls
    // OnAddTypecurve with it.
    virtual void TypecurveChanged(TObject *AObject);
    // Creates a new curve (a slug curve when ForSlugtest) and edits it, with
    // RefreshGraph as OnAddTypecurve and TypecurveChanged as the curve's
    // refresh, so the first Apply or OK adds it. Returns the curve when the
    // dialog closed with OK or the curve was added by Apply before Cancel;
    // otherwise frees it and returns nullptr.
    virtual TTypecurve *AddTypecurve(bool ForSlugtest, TNotifyEvent RefreshGraph);

    const TNotifyEvent &OnAddTypecurve() const { return FOnAddTypecurve; }
    void SetOnAddTypecurve(TNotifyEvent v) { FOnAddTypecurve = std::move(v); }

private:
    TNotifyEvent FOnAddTypecurve;
};

// Registers TTypecurve and TSlugTypecurve with the object stream (loader
// "Read", storer "Write").
void RegisterTypecurveClasses();
