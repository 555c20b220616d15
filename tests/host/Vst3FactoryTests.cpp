// The bundle's module as a bare VST3 host meets it: loaded by the platform's own loader,
// opened through the platform's entry points and asked through the VST3 interfaces alone.
// No framework code runs on this side, so what is checked is exactly what the module
// publishes.

#include "CorvelClassIds.h"
#include "Vst3Module.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/vsttypes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <string>

using namespace Steinberg;

namespace
{
using IdBytes = CorvelClassIds::Bytes;

// The IDs the framework would derive instead when told that this VST3 plug-in replaces a
// VST2 one: "VST" (component) or "VSE" (controller), the VST2 ID (the plug-in code) and
// the name in lower case, padded with zeros. Corvel has no VST2 past, so these must not
// appear: hosts would take it for another plug-in.
const IdBytes vst2ComponentId  { 'V', 'S', 'T', 'C', 'r', 'v', '1', 'c', 'o', 'r', 'v', 'e', 'l', 0, 0, 0 };
const IdBytes vst2ControllerId { 'V', 'S', 'E', 'C', 'r', 'v', '1', 'c', 'o', 'r', 'v', 'e', 'l', 0, 0, 0 };

// The category of the class by which a module tells hosts which older plug-ins it
// replaces. JUCE 8's wrapper offers one whatever the plug-in replaces (Corvel, nothing).
const char* const compatibilityCategory = "Plugin Compatibility Class";

bool sameId (const IdBytes& expected, const TUID& id)
{
    return std::memcmp (expected.data(), id, sizeof (TUID)) == 0;
}

std::u16string toUtf16 (const char* ascii)
{
    return { ascii, ascii + std::strlen (ascii) };
}

std::u16string fromChar16 (const char16* text)
{
    return std::u16string (reinterpret_cast<const char16_t*> (text));
}

template <typename Bytes>
std::string idToHex (const Bytes& id)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;

    for (auto byte : id)
    {
        hex += digits[(uint8) byte >> 4];
        hex += digits[(uint8) byte & 15];
    }

    return hex;
}

/** The module, loaded and entered once for the whole suite, as a host does. */
class Vst3Factory : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        module = std::make_unique<Vst3Module> (CORVEL_VST3_MODULE);

        if (module->wasEntered())
            factory = module->getFactory();
    }

    static void TearDownTestSuite()
    {
        if (factory != nullptr)
            factory->release();

        factory = nullptr;

        // Every entry is matched by an exit before the module is unloaded.
        if (module->wasEntered())
        {
            EXPECT_TRUE (module->leave()) << Vst3Module::getExitPointName() << " is missing or failed";
        }

        module.reset();
    }

    void SetUp() override
    {
        ASSERT_TRUE (module->isLoaded()) << module->getError();
        ASSERT_TRUE (module->wasEntered()) << module->getError();
        ASSERT_NE (nullptr, factory) << "GetPluginFactory is missing or gave no factory";
    }

    /** The factory through one of its newer interfaces, released by the caller. */
    template <typename Interface>
    static Interface* query (const TUID& iid)
    {
        void* object = nullptr;

        if (factory->queryInterface (iid, &object) != kResultOk)
            return nullptr;

        return static_cast<Interface*> (object);
    }

    /** A class's information through the newer interfaces; kNoInterface when the
        factory does not offer that interface. */
    static tresult getClassInfo2 (int32 index, PClassInfo2& info)
    {
        return getInfoThrough<IPluginFactory2> (IPluginFactory2_iid,
                                                [&] (IPluginFactory2& f) { return f.getClassInfo2 (index, &info); });
    }

    static tresult getClassInfoUnicode (int32 index, PClassInfoW& info)
    {
        return getInfoThrough<IPluginFactory3> (IPluginFactory3_iid,
                                                [&] (IPluginFactory3& f) { return f.getClassInfoUnicode (index, &info); });
    }

    /** The index of the class of this category, or -1. */
    static int32 findClass (const char* category)
    {
        for (int32 i = 0; i < factory->countClasses(); ++i)
        {
            PClassInfo info;

            if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, category) == 0)
                return i;
        }

        return -1;
    }

    template <typename Interface, typename Call>
    static tresult getInfoThrough (const TUID& iid, Call&& call)
    {
        auto* newer = query<Interface> (iid);

        if (newer == nullptr)
            return kNoInterface;

        const auto result = call (*newer);
        newer->release();
        return result;
    }

    static inline std::unique_ptr<Vst3Module> module;
    static inline IPluginFactory* factory = nullptr;
};
}

TEST_F (Vst3Factory, FactoryInfoNamesTheVendorInUnicodeMode)
{
    PFactoryInfo info;
    ASSERT_EQ (kResultOk, factory->getFactoryInfo (&info));

    EXPECT_STREQ ("Tallowmere", info.vendor);
    EXPECT_STREQ (CORVEL_VENDOR_WEBSITE, info.url);
    EXPECT_STREQ (CORVEL_VENDOR_EMAIL, info.email);
    EXPECT_EQ (16, info.flags);
    EXPECT_EQ (PFactoryInfo::kUnicode, info.flags);
}

TEST_F (Vst3Factory, FactoryOffersTheNewerInterfacesAndOneClassOfEachKind)
{
    auto* factory2 = query<IPluginFactory2> (IPluginFactory2_iid);
    auto* factory3 = query<IPluginFactory3> (IPluginFactory3_iid);

    EXPECT_NE (nullptr, factory2);
    EXPECT_NE (nullptr, factory3);

    if (factory2 != nullptr)   factory2->release();
    if (factory3 != nullptr)   factory3->release();

    // The audio component and its controller, once each. JUCE 8's wrapper adds a class
    // that tells hosts which older plug-ins this one replaces; JUCE 7's adds none. A class
    // of any other kind, or a second of one, would be a plug-in no host should list.
    std::map<std::string, int> classesOfCategory;

    for (int32 i = 0; i < factory->countClasses(); ++i)
    {
        PClassInfo info;
        ASSERT_EQ (kResultOk, factory->getClassInfo (i, &info)) << "class " << i;
        ++classesOfCategory[info.category];
    }

    EXPECT_EQ (1, classesOfCategory[kVstAudioEffectClass]);
    EXPECT_EQ (1, classesOfCategory[kVstComponentControllerClass]);
    EXPECT_LE (classesOfCategory[compatibilityCategory], 1);

    for (const auto& [category, count] : classesOfCategory)
        EXPECT_TRUE (category == kVstAudioEffectClass || category == kVstComponentControllerClass
                     || category == compatibilityCategory)
            << count << " class(es) of category \"" << category << "\"";
}

TEST_F (Vst3Factory, CompatibilityClassWhereOfferedIsCorvelsOwn)
{
    const auto index = findClass (compatibilityCategory);

    if (index < 0)
    {
        std::cout << "[ INFO     ] the module offers no compatibility class" << std::endl;
        return;
    }

    PClassInfoW info;
    ASSERT_EQ (kResultOk, getClassInfoUnicode (index, info));

    // An ID of its own, which no host may take for the plug-in itself.
    for (const auto* other : { &CorvelClassIds::component, &CorvelClassIds::controller, &vst2ComponentId, &vst2ControllerId })
        EXPECT_FALSE (sameId (*other, info.cid)) << idToHex (info.cid);

    EXPECT_EQ (PClassInfo::kManyInstances, info.cardinality);
    EXPECT_EQ (u"Corvel", fromChar16 (info.name));
    EXPECT_EQ (u"Tallowmere", fromChar16 (info.vendor));
    EXPECT_EQ (u"1.0.0", fromChar16 (info.version));
    EXPECT_EQ (toUtf16 (kVstVersionString), fromChar16 (info.sdkVersion));

    // Not a plug-in: no flags and no sub-categories, so no host lists it as one.
    EXPECT_EQ (0u, info.classFlags);
    EXPECT_STREQ ("", info.subCategories);
}

struct ClassCase
{
    const char* category;
    const IdBytes* expectedId;
    const IdBytes* vst2Id;
};

class Vst3FactoryClass : public Vst3Factory,
                        public ::testing::WithParamInterface<ClassCase> {};

TEST_P (Vst3FactoryClass, ClassInfoCarriesCorvelsIdentityInAllThreeForms)
{
    const auto& expected = GetParam();
    const auto index = findClass (expected.category);
    ASSERT_GE (index, 0) << "no class of category " << expected.category;

    PClassInfo info;
    ASSERT_EQ (kResultOk, factory->getClassInfo (index, &info));
    EXPECT_TRUE (sameId (*expected.expectedId, info.cid))
        << "expected " << idToHex (*expected.expectedId) << ", module has " << idToHex (info.cid);
    EXPECT_FALSE (sameId (*expected.vst2Id, info.cid));
    EXPECT_EQ (PClassInfo::kManyInstances, info.cardinality);
    EXPECT_STREQ ("Corvel", info.name);

    PClassInfo2 info2;
    ASSERT_EQ (kResultOk, getClassInfo2 (index, info2));

    EXPECT_TRUE (sameId (*expected.expectedId, info2.cid));
    EXPECT_EQ (PClassInfo::kManyInstances, info2.cardinality);
    EXPECT_STREQ (expected.category, info2.category);
    EXPECT_STREQ ("Corvel", info2.name);
    EXPECT_EQ ((uint32) Vst::kSimpleModeSupported, info2.classFlags);
    EXPECT_EQ (2u, info2.classFlags);
    EXPECT_STREQ ("Instrument|Synth", info2.subCategories);
    EXPECT_STREQ ("Tallowmere", info2.vendor);
    EXPECT_STREQ ("1.0.0", info2.version);
    EXPECT_STREQ (kVstVersionString, info2.sdkVersion);

    PClassInfoW infoW;
    ASSERT_EQ (kResultOk, getClassInfoUnicode (index, infoW));

    EXPECT_TRUE (sameId (*expected.expectedId, infoW.cid));
    EXPECT_EQ (PClassInfo::kManyInstances, infoW.cardinality);
    EXPECT_STREQ (expected.category, infoW.category);
    EXPECT_EQ (u"Corvel", fromChar16 (infoW.name));
    EXPECT_EQ ((uint32) Vst::kSimpleModeSupported, infoW.classFlags);
    EXPECT_STREQ ("Instrument|Synth", infoW.subCategories);
    EXPECT_EQ (u"Tallowmere", fromChar16 (infoW.vendor));
    EXPECT_EQ (u"1.0.0", fromChar16 (infoW.version));
    EXPECT_EQ (toUtf16 (kVstVersionString), fromChar16 (infoW.sdkVersion));

    std::cout << "[ INFO     ] " << expected.category << ": " << idToHex (info.cid)
              << ", SDK version \"" << info2.sdkVersion << "\"" << std::endl;
}

INSTANTIATE_TEST_SUITE_P (Classes, Vst3FactoryClass, ::testing::Values (
    ClassCase { kVstAudioEffectClass,         &CorvelClassIds::component,  &vst2ComponentId },
    ClassCase { kVstComponentControllerClass, &CorvelClassIds::controller, &vst2ControllerId }),
    [] (const auto& testParam) { return testParam.index == 0 ? std::string ("Component") : std::string ("Controller"); });
