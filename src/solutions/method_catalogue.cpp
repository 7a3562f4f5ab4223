/*
 * Builds, hands out and renames the method prototypes from constant tables. A table row joins a
 * method's name, a factory for its class and its parameter rows; BuildList turns the rows into an
 * owning list, and one static holder keeps the two lists until the program ends. The accessors
 * raise an error until CreateMethodCatalogue has run. TranslateList later walks the same tables
 * beside the finished lists and matches them purely by position, so the order of methods and
 * parameters must agree between table and list.
 */
#include "solutions/method_catalogue.h"

#include <QCoreApplication>
#include <functional>
#include <memory>
#include <span>

#include "model/units.h"
#include "platform/exceptions.h"
#include "solutions/fracture_methods.h"
#include "solutions/horizontal_well_method.h"
#include "solutions/leaky_methods.h"
#include "solutions/multilayer_methods.h"
#include "solutions/slug_methods.h"
#include "solutions/theis.h"
#include "solutions/unconfined_methods.h"
#include "solutions/wellbore_methods.h"

namespace {

// Texts of the catalogue that follow the language; translated where used.
const char *const TrContext = "Methods";
// Looks the text up at the moment of the call, so the result follows the language then active. The
// context must equal the one in the QT_TRANSLATE_NOOP marks below, or the lookup finds nothing and
// returns the source text.
QString Tr(const char *text) { return QCoreApplication::translate(TrContext, text); }

// The macro only marks a literal for the translation tools and leaves it unchanged, which is why
// these can be compile-time constants. The literal is also the lookup key: rewording it detaches
// it from its existing translations.
constexpr const char *TxtTransmissivity = QT_TRANSLATE_NOOP("Methods", "Transmissivity");
constexpr const char *TxtStorage = QT_TRANSLATE_NOOP("Methods", "Storage coefficient");
constexpr const char *TxtAnisotropy = QT_TRANSLATE_NOOP("Methods", "Ratio K(v)/K(h)");
constexpr const char *TxtP = QT_TRANSLATE_NOOP("Methods", "P");
constexpr const char *TxtResistance = QT_TRANSLATE_NOOP("Methods", "Hydr. resistance");
constexpr const char *TxtSpecificYield = QT_TRANSLATE_NOOP("Methods", "Specific Yield");
constexpr const char *TxtSyS = QT_TRANSLATE_NOOP("Methods", "Ratio Sy/S");
constexpr const char *TxtWellboreStorage = QT_TRANSLATE_NOOP("Methods", "Well-bore storage coefficient");
constexpr const char *TxtSigma = QT_TRANSLATE_NOOP("Methods", "Sigma");
constexpr const char *TxtLambda = QT_TRANSLATE_NOOP("Methods", "Lambda");
constexpr const char *TxtDrainage = QT_TRANSLATE_NOOP("Methods", "Drainage factor");
constexpr const char *TxtAquitardStorage = QT_TRANSLATE_NOOP("Methods", "Storage coefficient of the aquitard");
constexpr const char *TxtSkin = QT_TRANSLATE_NOOP("Methods", "Skin factor");
constexpr const char *TxtConductivity = QT_TRANSLATE_NOOP("Methods", "Hydraulic Conductivity");

// A name is either a translated text (looked up on every build and language
// switch) or a fixed one.
struct TName {
    const char *Text;
    bool Translated;
    QString Current() const { return Translated ? Tr(Text) : QString::fromUtf8(Text); }
};
constexpr TName Translated(const char *text) { return {text, true}; }
constexpr TName Fixed(const char *text) { return {text, false}; }

// One parameter as a table row, made of literals and numbers so that whole tables are compile-time
// constants. In every row here the default lies within Min and Max, and a new row should keep to
// that.
struct TParamDef {
    TName Name;
    const char *ShortName;
    double Default, Min, Max;
    TConvType Unit;
    bool Visible;
};

// Unit entry of the rows that carry no unit.
constexpr TConvType NoUnit = CIllegalConvType;

// The rows that recur.
constexpr TParamDef T{Translated(TxtTransmissivity), "T", 0.001, 1e-12, 10, Units::m2_s, true};
// Hidden rows still become parameters and keep their place in the list; only their Visible flag
// starts as false, and UpdateMethParams can change it.
constexpr TParamDef KvKhHidden{Translated(TxtAnisotropy), "KV/KH", 0.1, 0.001, 1, NoUnit, false};
constexpr TParamDef PHidden{Translated(TxtP), "P", 100, 1, 1000000, NoUnit, false};
constexpr TParamDef C{Translated(TxtResistance), "c", 10000000, 1, 1e12, Units::s, true};
constexpr TParamDef Sy{Translated(TxtSpecificYield), "SY", 0.1, 1e-20, 0.5, NoUnit, true};
constexpr TParamDef SyS{Translated(TxtSyS), "SY/S", 100, 10, 1000000, NoUnit, true};
// S7 and S30 differ only in their lower bound, 1e-7 against 1e-30; the short name is "S" for both.
constexpr TParamDef S7{Translated(TxtStorage), "S", 0.0001, 1e-7, 0.5, NoUnit, true};
constexpr TParamDef S30{Translated(TxtStorage), "S", 0.0001, 1e-30, 0.5, NoUnit, true};
constexpr TParamDef SD{Translated(TxtWellboreStorage), "SD", 0.0001, 1e-30, 0.5, NoUnit, true};
constexpr TParamDef K{Translated(TxtConductivity), "K", 0.001, 1e-12, 10, Units::m_s, true};
constexpr TParamDef BX{Fixed("BX"), "BX", 0, -1e10, 1e10, NoUnit, false};

// Serves both Theis and the Jacob correction, so a change here alters two methods.
constexpr TParamDef TheisParams[] = {T, S7, KvKhHidden, PHidden};
// The two hidden rows hold indices 2 and 3, which puts c at index 4. Dropping a hidden row would
// shift every parameter after it.
constexpr TParamDef HantushParams[] = {T, S7, KvKhHidden, PHidden, C};
// The specific yield takes index 1, where other tables have the storage coefficient, and P comes
// last at index 4 instead of 3.
constexpr TParamDef NeumanParams[] = {
    T, Sy, {Translated(TxtAnisotropy), "KV/KH", 0.01, 0.00001, 1, NoUnit, true}, SyS, PHidden};
constexpr TParamDef PapadopulosParams[] = {T, SD};
// The matrix stores at least as much as the fissures: σ is 1 (both store
// alike) or more.
constexpr TParamDef Sigma{Translated(TxtSigma), "σ", 100, 1, 100000, NoUnit, true};
constexpr TParamDef DoublePorosityParams[] = {T, S30,
                                              Sigma,
                                              {Translated(TxtLambda), "λ", 0.1, 1e-15, 10, NoUnit, true}};
// Same layout as the Neuman table, except that index 2 holds PHI in place of KV/KH.
constexpr TParamDef BoultonParams[] = {
    T, Sy, {Translated(TxtDrainage), "PHI", 0.01, 0.00001, 3, NoUnit, true}, SyS, PHidden};
constexpr TParamDef MoenchParams[] = {T, S30,
                                      Sigma,
                                      {Fixed("Gamma"), "γ", 0.1, 1e-15, 10, NoUnit, true},
                                      {Fixed("SF"), "SF", 1, 1e-7, 1000, NoUnit, true}};
// Begins like the Hantush table, with c at index 4, and appends the aquitard storage as index 5.
constexpr TParamDef HantushStorageParams[] = {
    T, S30, KvKhHidden, PHidden, C,
    {Translated(TxtAquitardStorage), "S'", 0.00001, 1e-26, 0.5, NoUnit, true}};
// The skin factor may be negative here, down to −5, whereas the SF of the Moench table must be
// positive.
constexpr TParamDef AgarwalParams[] = {T, SD, {Translated(TxtSkin), "SF", 1, -5, 20, NoUnit, true}};
constexpr TParamDef ClontsRameyParams[] = {T, S30,
                                           {Translated(TxtAnisotropy), "KV/KH", 1, 0.001, 1, NoUnit, true}};
// FindParamIndex compares whole short names, so a search for "T" or "S" finds nothing in this
// table; "T(p)" and "S(p)" are needed. The resistance has its own row because its upper bound is
// 1e16 instead of the 1e12 of C.
constexpr TParamDef NeumanWitherspoonParams[] = {
    {Translated(TxtTransmissivity), "T(p)", 0.001, 1e-12, 10, Units::m2_s, true},
    {Translated(TxtStorage), "S(p)", 0.0001, 1e-7, 0.5, NoUnit, true},
    KvKhHidden,
    PHidden,
    {Translated(TxtResistance), "c", 10000000, 1, 1e16, Units::s, true},
    {Translated(TxtStorage), "S(a)", 0.0001, 1e-7, 0.5, NoUnit, true},
    {Translated(TxtTransmissivity), "T(up)", 0.001, 1e-12, 10, Units::m2_s, true},
    {Translated(TxtStorage), "S(up)", 0.0001, 1e-7, 0.5, NoUnit, true},
    {Fixed("Aquifer"), "A", 1, 0, 1, NoUnit, false}};

// Shares its display name with SD but has the short name "S", so FindParamIndex finds it under "S"
// and not under "SD".
constexpr TParamDef CooperSlugParams[] = {T, {Translated(TxtWellboreStorage), "S", 0.0001, 1e-35, 0.5, NoUnit, true}};
// Shared by Hvorslev, Bouwer-Rice and Dagan; index 0 is a conductivity in m/s, not a
// transmissivity.
constexpr TParamDef LineFitParams[] = {K, BX};
constexpr TParamDef HighKParams[] = {{Fixed("tD/t"), "tD/t", 1, 0.1, 10, NoUnit, true},
                                     {Fixed("CD"), "CD", 1, 0.1, 8, NoUnit, true}};

// Params is only a view of a parameter table. The tables are constants at namespace scope and last
// as long as the program, so the view stays valid.
struct TMethodDef {
    TName Name;
    std::function<std::unique_ptr<TMethod>(const QString &)> Create;
    std::span<const TParamDef> Params;
};

// Gives each class a plain function of the same signature that can be stored in Create; M needs a
// constructor taking the name.
template <class M> std::unique_ptr<TMethod> Make(const QString &name) { return std::make_unique<M>(name); }

// Method names; the fixed ones are not translated.
constexpr const char *TxtTheis = QT_TRANSLATE_NOOP("Methods", "Theis");
constexpr const char *TxtHantush = QT_TRANSLATE_NOOP("Methods", "Hantush");
constexpr const char *TxtJacob = QT_TRANSLATE_NOOP("Methods", "Theis with Jacob Correction");
constexpr const char *TxtNeuman = QT_TRANSLATE_NOOP("Methods", "Neuman");
constexpr const char *TxtPapadopulos = QT_TRANSLATE_NOOP("Methods", "Papadopulos && Cooper");
constexpr const char *TxtDoublePorosity = QT_TRANSLATE_NOOP("Methods", "Double Porosity");
constexpr const char *TxtBoulton = QT_TRANSLATE_NOOP("Methods", "Boulton");
constexpr const char *TxtMoench = QT_TRANSLATE_NOOP("Methods", "Moench Fracture Flow");
constexpr const char *TxtHantushStorage = QT_TRANSLATE_NOOP("Methods", "Hantush with Storage");
constexpr const char *TxtAgarwal = QT_TRANSLATE_NOOP("Methods", "Agarwal skin");
constexpr const char *TxtCooperSlug = QT_TRANSLATE_NOOP("Methods", "Cooper-Bredehoeft-Papadopulos");
constexpr const char *TxtHvorslev = QT_TRANSLATE_NOOP("Methods", "Hvorslev");
constexpr const char *TxtBouwerRice = QT_TRANSLATE_NOOP("Methods", "Bouwer && Rice");
constexpr const char *TxtHighK = QT_TRANSLATE_NOOP("Methods", "Butler High-K");

// The pumping catalogue in file-format order.
const std::vector<TMethodDef> &PumpingDefs()
{
    // The position of a row is the method's index and has to match the constants in
    // PumpingMethodIndex, from Theis = 0 to Hemker = 12. The compiler does not compare the two, so
    // a new method goes at the end, together with its constant and a higher Count.
    static const std::vector<TMethodDef> defs = {
        {Translated(TxtTheis), Make<TTheis>, TheisParams},
        {Translated(TxtHantush), Make<THantush>, HantushParams},
        {Translated(TxtJacob), Make<TJacobCorrection>, TheisParams},
        {Translated(TxtNeuman), Make<TNeuman>, NeumanParams},
        {Translated(TxtPapadopulos), Make<TPapadopulos>, PapadopulosParams},
        {Translated(TxtDoublePorosity), Make<TDoublePorosity>, DoublePorosityParams},
        {Translated(TxtBoulton), Make<TBoulton>, BoultonParams},
        {Translated(TxtMoench), Make<TMoenchDoublePorosity>, MoenchParams},
        {Translated(TxtHantushStorage), Make<THantushStorage>, HantushStorageParams},
        {Translated(TxtAgarwal), Make<TAgarwalSkin>, AgarwalParams},
        {Fixed("Clonts && Ramey"), Make<TClontsRamey>, ClontsRameyParams},
        {Fixed("Neuman && Witherspoon"), Make<TNeumanWitherspoon>, NeumanWitherspoonParams},
        // Builds its own parameters from its layer model.
        {Fixed("Multilayer"), Make<THemker>, {}},
    };
    return defs;
}

// The slug catalogue in file-format order.
const std::vector<TMethodDef> &SlugDefs()
{
    // Positions correspond to SlugMethodIndex in the same way, from CooperSlug = 0 to Dagan = 4.
    static const std::vector<TMethodDef> defs = {
        {Translated(TxtCooperSlug), Make<TCooperSlug>, CooperSlugParams},
        {Translated(TxtHvorslev), Make<THvorslev>, LineFitParams},
        {Translated(TxtBouwerRice), Make<TBouwerRice>, LineFitParams},
        {Translated(TxtHighK), Make<THighK>, HighKParams},
        {Fixed("Dagan"), Make<TDagan>, LineFitParams},
    };
    return defs;
}

std::unique_ptr<TMRVObjectlist> BuildList(const std::vector<TMethodDef> &defs)
{
    auto list = std::make_unique<TMRVObjectlist>(true);
    for (const TMethodDef &def : defs) {
        // The name is resolved now, in the active language; a later language switch reaches it
        // only through TranslateList.
        std::unique_ptr<TMethod> method = def.Create(def.Name.Current());
        // Parameters are added in table order, so parameter k of the method belongs to row k,
        // which TranslateList relies on. The empty table of the Multilayer entry adds nothing.
        for (const TParamDef &p : def.Params)
            method->Add(std::make_unique<TMethodParam>(p.Name.Current(), QString::fromUtf8(p.ShortName), p.Default,
                                                       p.Min, p.Max, p.Unit, p.Visible));
        list->Add(std::move(method));
    }
    return list;
}

void TranslateList(const TMRVObjectlist &list, const std::vector<TMethodDef> &defs)
{
    // Stops at the shorter of list and table, so neither is read past its end.
    for (int i = 0; i < list.Count() && i < static_cast<int>(defs.size()); ++i) {
        auto *method = list.ItemAs<TMethod>(i);
        if (!method)
            continue;
        const TMethodDef &def = defs[static_cast<size_t>(i)];
        // Only the name is replaced. The prototype stays the same object, so pointers obtained
        // from PumpingMethod or SlugMethod remain valid across a language switch.
        if (def.Name.Translated)
            method->SetName(def.Name.Current());
        // Rows with a fixed name, such as "Gamma", are skipped, and defaults, bounds and
        // visibility are left alone. For Multilayer the table is empty, so the loop does not touch
        // the parameters that method made itself.
        for (int k = 0; k < static_cast<int>(def.Params.size()) && k < method->Count(); ++k)
            if (def.Params[static_cast<size_t>(k)].Name.Translated)
                if (TMethodParam *p = method->Param(k))
                    p->SetName(def.Params[static_cast<size_t>(k)].Name.Current());
        // Called for methods with a fixed name too, since their dimensionless parameters may still
        // have translated descriptions.
        method->TranslateDimlessParams();
    }
}

// Freed at the end of the program: the pumping list first, then the slug list.
struct TCatalogue {
    std::unique_ptr<TMRVObjectlist> Pumping;
    std::unique_ptr<TMRVObjectlist> Slug;
    // Members would otherwise be destroyed in reverse order of declaration, the slug list first;
    // the explicit resets turn that round.
    ~TCatalogue()
    {
        Pumping.reset();
        Slug.reset();
    }
};

TCatalogue &Catalogue()
{
    // Created on the first call, so it does not depend on the order in which other static objects
    // are initialised.
    static TCatalogue catalogue;
    return catalogue;
}

const TMRVObjectlist &CheckedList(const std::unique_ptr<TMRVObjectlist> &list)
{
    if (!list)
        throw EListError(QStringLiteral("The method catalogue has not been built."));
    return *list;
}

// The pointer returned still belongs to the list; callers must not delete it.
TMethod *MethodAt(const TMRVObjectlist &list, int index)
{
    auto *m = dynamic_cast<TMethod *>(list.Items(index));
    if (!m)
        throw EListError(QStringLiteral("Entry %1 of the method catalogue is not a method.").arg(index));
    return m;
}

} // namespace

void CreateMethodCatalogue()
{
    TCatalogue &c = Catalogue();
    // The pumping list alone serves as the sign that the catalogue exists, here as well as in
    // MethodCatalogueCreated and TranslateMethodCatalogue. Building again would free prototypes
    // that analyses may still point to.
    if (c.Pumping)
        return;
    c.Pumping = BuildList(PumpingDefs());
    c.Slug = BuildList(SlugDefs());
}

bool MethodCatalogueCreated() { return Catalogue().Pumping != nullptr; }

const TMRVObjectlist &PumpingMethods() { return CheckedList(Catalogue().Pumping); }

const TMRVObjectlist &SlugMethods() { return CheckedList(Catalogue().Slug); }

TMethod *PumpingMethod(int index) { return MethodAt(PumpingMethods(), index); }

TMethod *SlugMethod(int index) { return MethodAt(SlugMethods(), index); }

void TranslateMethodCatalogue()
{
    TCatalogue &c = Catalogue();
    // Before the build there is nothing to rename, and this returns quietly where the accessors
    // would raise an error. A later build takes its names from the language active then.
    if (!c.Pumping)
        return;
    // Each list must be paired with the table it was built from: matching is by index, so the
    // wrong table would rename methods without any error.
    TranslateList(*c.Pumping, PumpingDefs());
    TranslateList(*c.Slug, SlugDefs());
}
