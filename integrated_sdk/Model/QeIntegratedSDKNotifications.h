#pragma once

// The integrated layer's notifications (posted on the default centre) and the user-info key
// that carries their result record. The login constant's name differs from its text: the
// final login is the pass check's result.
inline constexpr const char* kQelIntegratedSDKInitResultNotification =
    "QelIntegratedSDKInitResultNotification";
inline constexpr const char* kQelIntegratedSDKLoginResultNotification =
    "QelIntegratedSDKQelPassLoginResultNotification";
inline constexpr const char* kQelIntegratedSDKPlatformLoginResultNotification =
    "QelIntegratedSDKPlatformLoginResultNotification";
inline constexpr const char* kQelIntegratedSDKPaymentResultNotification =
    "QelIntegratedSDKPaymentResultNotification";
inline constexpr const char* kQelIntegratedSDKLogoutResultNotification =
    "QelIntegratedSDKLogoutResultNotification";
inline constexpr const char* kQelIntegratedSDKCloseViewResultNotification =
    "QelIntegratedSDKCloseViewResultNotification";
inline constexpr const char* kQelIntegratedSDKCallBackResultKey = "QelIntegratedSDKCallBackResult";
