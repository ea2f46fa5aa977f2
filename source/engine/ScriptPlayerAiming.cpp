// ScriptPlayer: setting the launch angle of an instance and of those that turn with it, each
// turned in the x-y plane and marked as the user's path, as one undo record.
#include <cstdint>
#include <vector>

#include "definitions/Script.h"
#include "definitions/SobInstance.h"
#include "definitions/UvalOwner.h"
#include "engine/ScriptPlayer.h"
#include "values/AttributeList.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

namespace {

constexpr float kTinyLength = 1e-6f;

// The member's launch setting: its customized value of the key, else the one it flies with.
Vec3 LaunchSetting(const SobInstance& instance, const Symbol* key, const Vec3& flown) {
    const Uval* value = instance.customizationValue(key);
    return value != nullptr && value->isTriple() ? value->vec3Value() : flown;
}

Vec3 Turned(const Vec3& v, float degrees, float length) {
    return Vec3::fromVerticalAngleDegrees(Vec3::angleFromVerticalDegrees(v) + degrees, length);
}

// The chainComponentGroupId of the instance's chain info, -1 for none.
int32_t ChainGroupOf(const SobInstance& instance) {
    const wchar_t* text = instance.chainInfo();
    if (text == nullptr || text[0] == 0) return -1;
    Uval* bindings = NewTreeFromWcs(text);
    const int32_t group = attributeIntValue(bindings, symChainComponentGroupId, -1);
    FreeUval(&bindings);
    return group;
}

}  // namespace

Result ScriptPlayer::turnLaunch(ScriptOpList* ops, SobInstance* instance, float degrees,
                                float ratio) {
    CustomizationEntry entries[3];
    int32_t count = 0;
    ShellDef* emitted = nullptr;
    Vec3 up;
    float speed = 0.0f;
    float windResistance = 0.0f;
    float scale = 0.0f;
    if (instance->isGerbDevice() &&
        instance->firstGerbParameters(&emitted, &up, &speed, &windResistance, &scale) == Ok) {
        Vec3 direction = LaunchSetting(*instance, kwFountainAngle, up);
        if (direction.length() < kTinyLength) direction = YAxis;
        const Vec3 turned = Turned(direction, degrees, 1.0f);
        entries[count].label = kwFountainAngle;
        entries[count++].value = Uval::initFloatTriple(turned.x, turned.y, turned.z);
        entries[count].label = kwFountainSpeed;
        entries[count++].value = Uval::initFloat(speed * ratio);
    } else {
        const Vec3 flown = instance->numLaunches() > 0 ? instance->launchVelocity() : Vec3{};
        const Vec3 v = LaunchSetting(*instance, kwLaunchVelocity, flown);
        const Vec3 turned = Turned(v, degrees, v.length() * ratio);
        entries[count].label = kwLaunchVelocity;
        entries[count++].value = Uval::initFloatTriple(turned.x, turned.y, turned.z);
    }
    entries[count].label = kwPathCustomizedByUser;
    entries[count++].value = Uval::initBool(true);
    const UvalOwner pcs(instance->pcsWithLaunchSettings(
        instance->launchPosId(), instance->cueMarkerId(), instance->isFieldChain(),
        instance->chainInfo(), instance->editInfo(), entries, count));
    return script_->customizeSobInstance(ops, instance, instance->launchTime(), pcs.chain, false);
}

Result ScriptPlayer::setSobInstanceLaunchAngle(int32_t id, float degrees, int32_t type,
                                               int32_t kind) {
    SobInstance* instance = script_->sobInstanceById(id);
    if (instance == nullptr || (kind != 1 && kind != 2 && kind != 3 && kind != 5)) return 1;
    const std::vector<SobInstance*> all = filteredInstances(ScriptFilterAll);
    const int32_t parentId = instance->parentId();
    const int32_t group = kind == 5 ? ChainGroupOf(*instance) : -1;
    std::vector<SobInstance*> members;
    if (instance->numChildren() > 0) members.push_back(instance);
    SobInstance* parent = script_->sobInstanceById(parentId);
    if (kind == 3 && parent != nullptr) members.push_back(parent);
    if ((kind == 3 || kind == 5) && parentId != -1) {
        for (SobInstance* sibling : all) {
            if (sibling == instance || sibling->parentId() != parentId) continue;
            if (kind == 5 && (group == -1 || ChainGroupOf(*sibling) != group)) continue;
            members.push_back(sibling);
        }
    }
    if (instance->numChildren() == 0) members.push_back(instance);
    if (kind == 2 || kind == 3 || kind == 5) {
        for (SobInstance* child : all) {
            if (child->parentId() == id) members.push_back(child);
        }
    }
    ScriptOpList* ops = Script::newScriptOpList();
    // The members were gathered at the head of a list: the last gathered turns first.
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        SobInstance& turning = **member;
        const SobInstance* own = script_->sobInstanceById(turning.parentId());
        const bool fromParent =
            own != nullptr && (type == 2 || (type == 3 && !turning.isFieldChain()) ||
                               (type == 4 && turning.isFieldChain()));
        const float t = degrees - (fromParent ? *own : turning).customizedLaunchAngle(true);
        const float delta =
            turning.isPathCustomizedByUser() ? t : t - turning.customizedLaunchAngle(false);
        if (turnLaunch(ops, &turning, delta, 1.0f) != Ok) return rollBackEdit(ops);
    }
    commitEdit(ops);
    return Ok;
}
