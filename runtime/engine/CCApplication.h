#pragma once

namespace cocos2d {

enum ccLanguageType {
    kLanguageEnglish = 0,
    kLanguageChinese,
    kLanguageFrench,
    kLanguageItalian,
    kLanguageGerman,
    kLanguageSpanish,
    kLanguageRussian,
    kLanguageKorean,
    kLanguageJapanese,
    kLanguageHungarian,
    kLanguagePortuguese,
    kLanguageArabic,
};

enum TargetPlatform {
    kTargetWindows,
    kTargetLinux,
    kTargetMacOS,
    kTargetAndroid,
    kTargetIphone,
    kTargetIpad,
    kTargetBlackBerry,
};

// The engine application: the game's subclass is created once and becomes the shared
// application; the application delegate of the device runs it at launch.
class CCApplication {
public:
    CCApplication();
    virtual ~CCApplication();
    CCApplication(const CCApplication&) = delete;
    CCApplication& operator=(const CCApplication&) = delete;

    // The application last constructed and still alive, or null.
    static CCApplication* sharedApplication();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // As on the device: calls applicationDidFinishLaunching and, when it succeeds, starts the
    // director's display link; returns 0 at once, the run loop then drives the frames.
    // Trace "Application.run".
    int run();

    ccLanguageType getCurrentLanguage() const { return kLanguageEnglish; }
    TargetPlatform getTargetPlatform() const { return kTargetIphone; }
};

}  // namespace cocos2d
