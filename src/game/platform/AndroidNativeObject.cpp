/*
 * Asks the Android platform for the install referrer and passes the text to whoever requested it.
 * Each request puts a receiver in a shared list, has the main thread ask the platform, and then
 * waits for a limited time. The platform's message, or a failure to ask, empties that list and
 * answers the receivers.
 */
#include "game/platform/AndroidNativeObject.h"

#include "base/Log.h"
#include "device/Phone.h"
#include "device/services/InstallReferrer.h"
#include "engine/scene/Schema.h"
#include "game/frame/ApplicationObject.h"
#include "game/platform/Pending.h"

namespace zq {

ZQ_BEHAVIOUR(AndroidNativeObject);

void AndroidNativeObject::Describe(Schema<AndroidNativeObject>& schema) {
    schema.Handler(ZQ_MEMBER(ReceiveInstallReferrerString));
}

Routine AndroidNativeObject::ProcessRequestInstallReferrerString(Receiver callbackAction) {
    if (device::Phone::Current().platform != device::Platform::Android) co_return ReceiveInstallReferrerString({});

    const Pending<std::string> referrer;
    // The list holds a copy that shares the answer with this routine, so an answer that comes
    // after the time limit still has somewhere to go.
    _onReceiveInstallReferrerAction.emplace_back(referrer);
    ApplicationObject::ExecuteOnMainThread([self = Ref<AndroidNativeObject>(this)] { self->AskPlatform(); });
    co_await referrer.Arrival(kAnswerLimit);
    if (callbackAction) callbackAction(referrer.Get().value_or(""));
}

void AndroidNativeObject::AskPlatform() try {
    device::InstallReferrer::Request(Object().Name(), "ReceiveInstallReferrerString");
} catch (const std::exception& failure) {
    Log::Warning("Cannot ask for the install referrer: {}", failure.what());
    ReceiveInstallReferrerString({});
}

void AndroidNativeObject::ReceiveInstallReferrerString(const std::string& referrerString) {
    // The list is emptied before the first call, so a receiver that makes a new request does not
    // change what is being looped over.
    for (const Receiver& receiver : std::exchange(_onReceiveInstallReferrerAction, {})) receiver(referrerString);
}

}  // namespace zq
