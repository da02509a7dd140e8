/*
 * Turns OLA's callback-based client into blocking calls that list, read and re-address RDM
 * fixtures. A Session request hands its callback a pointer to a local variable, then runs the loop
 * until that variable is filled, the time is up or the connection closes. The outcome comes back
 * as an Answer, which parsed() makes into a typed Result for listed(), readSlots() and the public
 * methods. After making a Session, check problem() before any request: when the connection could
 * not be made there is no client to call.
 */
#include "live/ola_rdm_reader.h"

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>

#include <ola/Callback.h>
#include <ola/client/OlaClient.h>
#include <ola/io/SelectServer.h>
#include <ola/network/IPV4Address.h>
#include <ola/network/SocketAddress.h>
#include <ola/network/TCPConnector.h>
#include <ola/network/TCPSocket.h>
#include <ola/rdm/RDMCommand.h>
#include <ola/rdm/RDMHelper.h>
#include <ola/rdm/RDMResponseCodes.h>
#include <ola/rdm/UID.h>
#include <ola/rdm/UIDSet.h>

#include "core/rdm/e120.h"
#include "core/rdm/rdm_answers.h"

namespace kd4 {

namespace {

constexpr auto kRequestTimeout = std::chrono::seconds(3);     // an answer that takes longer is lost
constexpr auto kDiscoveryTimeout = std::chrono::seconds(20);  // a full discovery of a busy line
constexpr int kConnectTimeoutS = 2;

using Bytes = std::vector<std::uint8_t>;

std::string hex(std::uint16_t pid) {
    // "0x", four digits and the closing zero take 7 of the 8 bytes, as a 16-bit value has at most
    // four hex digits.
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", pid);
    return text;
}

// Only the parameters this reader asks for have names here; another one shows in hex in a
// problem's text.
std::string nameOf(std::uint16_t pid) {
    switch (pid) {
        case e120::pid::DeviceInfo:
            return "DEVICE_INFO";
        case e120::pid::DeviceModelDescription:
            return "DEVICE_MODEL_DESCRIPTION";
        case e120::pid::ManufacturerLabel:
            return "MANUFACTURER_LABEL";
        case e120::pid::DmxPersonality:
            return "DMX_PERSONALITY";
        case e120::pid::DmxPersonalityDescription:
            return "DMX_PERSONALITY_DESCRIPTION";
        case e120::pid::DmxStartAddress:
            return "DMX_START_ADDRESS";
        case e120::pid::SlotInfo:
            return "SLOT_INFO";
        case e120::pid::SlotDescription:
            return "SLOT_DESCRIPTION";
        case e120::pid::DefaultSlotValue:
            return "DEFAULT_SLOT_VALUE";
        default:
            return hex(pid);
    }
}

// An RDM answer: its data, or a NACK with its reason, or why none came.
struct Answer {
    // Set for an ACK only, and then possibly empty: the ACK of a SET may carry no data, so test
    // the optional, not the size.
    std::optional<Bytes> data;
    // Tells a fixture that answered and refused from an answer that was lost. readSlots() goes on
    // after the first and gives up on the second.
    bool nacked = false;
    std::string problem;
};

// One connection to olad, with a loop that each request runs until its answer or its timeout.
class Session {
public:
    explicit Session(const OutputTarget& target) : connector_(&loop_), universe_(target.universe) {
        const std::optional<ola::network::IPV4Address> address = addressOf(target.host);
        if (!address) {
            problem_ = "olad's host must be an IPv4 address or localhost, not \"" + target.host + "\"";
            return;
        }
        // Empty until the connector calls back, then the descriptor, or a negative number for a
        // failed attempt.
        std::optional<int> descriptor;
        connector_.Connect(ola::network::IPV4SocketAddress(*address, target.port),
                           ola::TimeInterval(kConnectTimeoutS, 0),
                           ola::NewSingleCallback(this, &Session::connected, &descriptor));
        // Waits a second longer than the connector's own timeout, so that the connector reports
        // its failure while descriptor still exists.
        runUntil([&] { return descriptor.has_value(); }, std::chrono::seconds(kConnectTimeoutS + 1));
        const std::string where = target.host + ":" + std::to_string(target.port);
        if (!descriptor || *descriptor < 0) {
            problem_ = "cannot reach olad at " + where;
            return;
        }
        socket_ = std::make_unique<ola::network::TCPSocket>(*descriptor);
        client_ = std::make_unique<ola::client::OlaClient>(socket_.get());
        // Without this the loop would not see olad's replies, and each request would run into its
        // timeout.
        loop_.AddReadDescriptor(socket_.get());
        // When this fails client_ is already set, so the destructor still unregisters the socket
        // and stops the client; closeHandler_ is null then, and deleting null does nothing.
        if (!client_->Setup()) {
            problem_ = "cannot talk to olad at " + where;
            return;
        }
        closeHandler_ = ola::NewSingleCallback(this, &Session::closed);
        client_->SetCloseHandler(closeHandler_);
    }
    ~Session() {
        // No client means that the constructor gave up before it registered a socket, so there is
        // nothing to undo.
        if (!client_) return;
        loop_.RemoveReadDescriptor(socket_.get());
        client_->Stop();
        // The client neither runs nor deletes a close handler when it is stopped.
        delete closeHandler_;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Why the session cannot run requests, or empty.
    const std::string& problem() const { return problem_; }

    // An empty list is a success: olad searched and found no fixture. That is why found is an
    // optional and its size is not the test.
    Result<std::vector<std::string>> discover() {
        std::optional<std::vector<std::string>> found;
        std::string failure;
        client_->RunDiscovery(universe_, ola::client::DISCOVERY_FULL,
                              ola::NewSingleCallback(this, &Session::discovered, &found, &failure));
        runUntil([&] { return found || !failure.empty(); }, kDiscoveryTimeout);
        // Looked at before failure and gone(), so a list that arrived just before the connection
        // closed still counts.
        if (found) return *found;
        return Refused{!failure.empty() ? failure
                       : gone()         ? goneText()
                                        : "olad did not finish discovery in time"};
    }

    // data is what the parameter needs to pick its answer, such as a personality's number or a
    // slot's offset; it is empty for parameters without one.
    Answer get(const ola::rdm::UID& uid, std::uint16_t pid, const Bytes& data = {}) {
        return request(uid, pid, data, false);
    }
    Answer set(const ola::rdm::UID& uid, std::uint16_t pid, const Bytes& data) {
        return request(uid, pid, data, true);
    }

private:
    // Names are not resolved: "localhost" is mapped here by hand, and another host name gives
    // nothing, which the constructor reports.
    static std::optional<ola::network::IPV4Address> addressOf(const std::string& host) {
        if (host == "localhost") return ola::network::IPV4Address::Loopback();
        ola::network::IPV4Address address;
        if (!ola::network::IPV4Address::FromString(host, &address)) return std::nullopt;
        return address;
    }

    // Returns without saying why it ended, so the caller looks at its own result first and then at
    // gone(). Once the connection is closed it returns at once, so later requests on the session
    // fail without waiting for their timeout.
    template <typename Done>
    void runUntil(Done done, std::chrono::steady_clock::duration limit) {
        // The steady clock keeps the limit right when the system time is changed. Each pass waits
        // 20 ms at most, so the limit is overrun by about that much.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && !closed_ && std::chrono::steady_clock::now() < end)
            loop_.RunOnce(ola::TimeInterval(0, 20000));
    }

    bool gone() const { return closed_; }
    static std::string goneText() { return "olad closed the connection"; }

    Answer request(const ola::rdm::UID& uid, std::uint16_t pid, const Bytes& data, bool isSet) {
        // Filled by answered(), which runs inside the loop on this same thread, so no lock is
        // needed.
        std::optional<Answer> answer;
        const ola::client::SendRDMArgs args(ola::NewSingleCallback(this, &Session::answered, &answer));
        // The 0 is the sub-device, which addresses the fixture's root device.
        if (isSet)
            client_->RDMSet(universe_, uid, 0, pid, data.data(), static_cast<unsigned>(data.size()), args);
        else
            client_->RDMGet(universe_, uid, 0, pid, data.data(), static_cast<unsigned>(data.size()), args);
        runUntil([&] { return answer.has_value(); }, kRequestTimeout);
        // The parameter's name is put in front here, once for all failures, as in "DEVICE_INFO: no
        // answer in time"; answered() does not know which parameter was asked for.
        if (answer) {
            if (!answer->problem.empty()) answer->problem = nameOf(pid) + ": " + answer->problem;
            return *answer;
        }
        return {std::nullopt, false, nameOf(pid) + ": " + (gone() ? goneText() : "no answer in time")};
    }

    // The error number is dropped, since the constructor only looks at whether the descriptor is
    // negative.
    void connected(std::optional<int>* out, int descriptor, int) { *out = descriptor; }
    // The handler deletes itself as it runs.
    void closed() {
        closed_ = true;
        // The destructor deletes what this points to, so leaving it set would delete the handler a
        // second time.
        closeHandler_ = nullptr;
    }

    void discovered(std::optional<std::vector<std::string>>* out, std::string* failure,
                    const ola::client::Result& result, const ola::rdm::UIDSet& uids) {
        // The prefix keeps failure from being empty even if OLA gives no text; discover() ends its
        // wait on a list or a non-empty failure.
        if (!result.Success()) {
            *failure = "discovery failed: " + result.Error();
            return;
        }
        std::vector<std::string> found;
        for (auto uid = uids.Begin(); uid != uids.End(); ++uid)
            found.push_back(uid->ToString());
        *out = found;
    }

    void answered(std::optional<Answer>* out, const ola::client::Result& result,
                  const ola::client::RDMMetadata& metadata, const ola::rdm::RDMResponse* given) {
        // OLA's client library (0.10) hands the answer over: it never frees it itself.
        const std::unique_ptr<const ola::rdm::RDMResponse> response(given);
        Answer answer;
        // The checks go outward from here to the fixture: first the exchange with olad, then
        // olad's with the fixture, then the kind of response. The first that fails gives the
        // problem, and the later ones rely on response not being null.
        if (!result.Success())
            answer.problem = result.Error();
        else if (metadata.response_code != ola::rdm::RDM_COMPLETED_OK || !response)
            answer.problem = ola::rdm::StatusCodeToString(metadata.response_code);
        else if (response->ResponseType() == ola::rdm::RDM_NACK_REASON) {
            answer.nacked = true;
            // The reason is two bytes, high byte first: 0x01 0x02 gives 0x0102. The size is
            // checked before they are read, as shorter data holds no whole reason.
            const std::uint8_t* reason = response->ParamData();
            answer.problem = "refused (" +
                             (response->ParamDataSize() >= 2
                                  ? ola::rdm::NackReasonToString(std::uint16_t(reason[0] << 8 | reason[1]))
                                  : std::string("no reason given")) +
                             ")";
        } else if (response->ResponseType() != ola::rdm::RDM_ACK)
            answer.problem = "an answer the editor does not take (ACK_TIMER or ACK_OVERFLOW)";
        else
            answer.data = Bytes(response->ParamData(), response->ParamData() + response->ParamDataSize());
        *out = std::move(answer);
    }

    // The order of these members matters. connector_ takes the loop's address when it is made, and
    // destruction runs backwards: the client goes before the socket it uses, and both before the
    // loop.
    ola::io::SelectServer loop_;
    ola::network::TCPConnector connector_;
    std::unique_ptr<ola::network::TCPSocket> socket_;
    std::unique_ptr<ola::client::OlaClient> client_;
    ola::SingleUseCallback0<void>* closeHandler_ = nullptr;  // the client's, until it runs
    std::uint32_t universe_;
    bool closed_ = false;
    std::string problem_;
};

// FromString() returns a new object or null, so the pointer is owned here and its value copied
// out.
std::optional<ola::rdm::UID> uidOf(const std::string& text) {
    const std::unique_ptr<ola::rdm::UID> uid(ola::rdm::UID::FromString(text));
    if (!uid) return std::nullopt;
    return *uid;
}

// One answer read through a parser; a problem for no answer or a malformed one.
template <typename Parse>
auto parsed(const Answer& answer, std::uint16_t pid, Parse parse)
    -> Result<typename decltype(parse(RdmData{}))::value_type> {
    if (!answer.data) return Refused{answer.problem};
    auto value = parse(RdmData(*answer.data));
    if (!value) return Refused{nameOf(pid) + ": the fixture's answer is malformed"};
    return *value;
}

// What the list shows of one fixture: its labels, device info and current personality.
RdmListedFixture listed(Session& session, const std::string& text) {
    RdmListedFixture fixture{text, {}, {}, {}, {}, {}, {}};
    // Needs a text that uidOf() accepts: list() passes what UID::ToString() wrote, and read()
    // checks its text beforehand.
    const ola::rdm::UID uid = *uidOf(text);
    const auto info = parsed(session.get(uid, e120::pid::DeviceInfo), e120::pid::DeviceInfo, parseDeviceInfo);
    // Device info is the one answer a fixture cannot do without, since the personality count and
    // footprint come from it. The fixture is returned with its problem rather than left out.
    if (!info) {
        fixture.problem = info.message();
        return fixture;
    }
    fixture.info = *info;
    // Labels are optional: a refused, lost or malformed one becomes an empty text and the fixture
    // stays usable.
    const auto text_of = [&](std::uint16_t pid) {
        const auto read = parsed(session.get(uid, pid), pid, parseText);
        return read.value_or(std::string());
    };
    fixture.manufacturer = text_of(e120::pid::ManufacturerLabel);
    fixture.model = text_of(e120::pid::DeviceModelDescription);
    // Stands when the loop below never meets the current number, for instance when the count is 0.
    fixture.personality = {fixture.info.personality, fixture.info.footprint, {}};
    // Personalities count from 1. With three of them, number 2 current, a footprint of 16 and no
    // descriptions, the list becomes 1 with 0 slots, 2 with 16 and 3 with 0, as device info gives
    // the footprint of the current one only. Each unanswered request costs its full timeout.
    for (int number = 1; number <= fixture.info.personalityCount; ++number) {
        const Bytes which{static_cast<std::uint8_t>(number)};
        const auto description = parsed(session.get(uid, e120::pid::DmxPersonalityDescription, which),
                                        e120::pid::DmxPersonalityDescription, parsePersonalityDescription);
        // A fixture that describes none of its personalities still has them, by number.
        const RdmPersonality personality = description.value_or(
            RdmPersonality{number, number == fixture.info.personality ? fixture.info.footprint : 0, {}});
        fixture.personalities.push_back(personality);
        if (number == fixture.info.personality) fixture.personality = personality;
    }
    return fixture;
}

// The slots of the personality the fixture is set to now, with their descriptions and defaults.
std::optional<Refused> readSlots(Session& session, const ola::rdm::UID& uid, RdmFixture& fixture) {
    // Kept as an Answer, not parsed at once, because parsed() would lose whether the fixture
    // refused or the answer was lost.
    const Answer info = session.get(uid, e120::pid::SlotInfo);
    if (!info.data) {
        // A fixture that does not give slot info is still read: its footprint of Generic Channels.
        if (info.nacked) return std::nullopt;
        return Refused{info.problem};
    }
    const auto slotList = parsed(info, e120::pid::SlotInfo, parseSlotInfo);
    if (!slotList) return slotList.refusal();
    fixture.personalitySlots = *slotList;
    fixture.slotInfoGiven = true;
    for (RdmSlot& slot : fixture.personalitySlots) {
        // The offset goes out as two bytes, high byte first: slot 258 is sent as 1, 2.
        const Bytes offset{static_cast<std::uint8_t>(slot.offset >> 8),
                           static_cast<std::uint8_t>(slot.offset)};
        const Answer described = session.get(uid, e120::pid::SlotDescription, offset);
        // A refusal leaves this slot without a description and the loop goes on. A lost answer
        // ends the read, so that a failing line is not taken for a fixture without descriptions.
        if (!described.data && !described.nacked) return Refused{described.problem};
        if (described.data) {
            const auto text = parsed(described, e120::pid::SlotDescription, [&slot](RdmData data) {
                return parseSlotDescription(data, slot.offset);
            });
            if (!text) return text.refusal();
            slot.description = *text;
        }
    }
    // Comes after the slot list, because the defaults are written into the slots already read.
    const Answer defaults = session.get(uid, e120::pid::DefaultSlotValue);
    if (!defaults.data && !defaults.nacked) return Refused{defaults.problem};
    if (defaults.data && !applyDefaultSlotValues(*defaults.data, fixture.personalitySlots))
        return Refused{"DEFAULT_SLOT_VALUE: the fixture's answer is malformed"};
    return std::nullopt;
}

// Returns nothing on success. The number is sent as one byte, and an ACK counts as done even when
// it carries no data.
std::optional<Refused> setPersonality(Session& session, const ola::rdm::UID& uid, int personality) {
    const Answer set = session.set(uid, e120::pid::DmxPersonality, {static_cast<std::uint8_t>(personality)});
    if (!set.data) return Refused{set.problem};
    return std::nullopt;
}

}  // namespace

// Only a failed connection or discovery refuses the whole list; a fixture that does not answer is
// listed with its own problem.
Result<std::vector<RdmListedFixture>> OlaRdmReader::list(const OutputTarget& target) {
    Session session(target);
    if (!session.problem().empty()) return Refused{session.problem()};
    const auto uids = session.discover();
    if (!uids) return uids.refusal();
    std::vector<RdmListedFixture> fixtures;
    for (const std::string& uid : *uids)
        fixtures.push_back(listed(session, uid));
    return fixtures;
}

// Personality 0 reads the fixture as it is set now. Another number may switch the fixture for the
// length of the read, which changes how it takes live DMX until it is switched back.
Result<RdmFixture> OlaRdmReader::read(const OutputTarget& target, const std::string& text, int personality) {
    const std::optional<ola::rdm::UID> uid = uidOf(text);
    if (!uid) return Refused{"\"" + text + "\" is no RDM UID (it looks like 7a70:ffffff02)"};
    Session session(target);
    if (!session.problem().empty()) return Refused{session.problem()};
    // Gives the range for the check below and the personality to go back to after a switch.
    const RdmListedFixture before = listed(session, text);
    if (!before.problem.empty()) return Refused{before.problem};
    if (personality < 0 || personality > before.info.personalityCount)
        return Refused{"the fixture has personalities 1 to " + std::to_string(before.info.personalityCount) +
                       ", not " + std::to_string(personality)};
    // With personality 2 current, asking for 0 or 2 changes nothing on the fixture and asking for
    // 3 switches it.
    const bool switched = personality != 0 && personality != before.info.personality;
    if (switched)
        if (const std::optional<Refused> problem = setPersonality(session, *uid, personality))
            return *problem;

    RdmFixture fixture{text, before.manufacturer, before.model, before.info, before.personality, {}, false};
    if (switched) {
        // Device info describes the personality in force, so the footprint from before the switch
        // would not fit the slots read next.
        const RdmListedFixture now = listed(session, text);
        fixture.info = now.info;
        fixture.personality = now.personality;
    }
    // Held, not returned at once, so that a failed read still reaches the step that sets the
    // personality back.
    std::optional<Refused> problem = readSlots(session, *uid, fixture);
    // The fixture is given back the personality it had, whatever the read found.
    if (switched) {
        const std::optional<Refused> restored = setPersonality(session, *uid, before.info.personality);
        // A problem from the read itself is kept, as it came first; a failed restore turns an
        // otherwise good read into a refusal.
        if (restored && !problem)
            problem = Refused{"the fixture could not be set back to personality " +
                              std::to_string(before.info.personality) + ": " + restored->message};
    }
    if (problem) return *problem;
    // A personality's description can itself give a footprint of 0; the device info's figure then
    // takes its place.
    if (fixture.personality.footprint == 0) fixture.personality.footprint = fixture.info.footprint;
    return fixture;
}

Result<int> OlaRdmReader::setStartAddress(const OutputTarget& target, const std::string& text, int address) {
    const std::optional<ola::rdm::UID> uid = uidOf(text);
    if (!uid) return Refused{"\"" + text + "\" is no RDM UID (it looks like 7a70:ffffff02)"};
    Session session(target);
    if (!session.problem().empty()) return Refused{session.problem()};
    // The footprint is asked for first, since the highest start address depends on it.
    const auto info =
        parsed(session.get(*uid, e120::pid::DeviceInfo), e120::pid::DeviceInfo, parseDeviceInfo);
    if (!info) return info.refusal();
    const int footprint = info->footprint;
    // Must come before the range check, which for a footprint of 0 would let through an address
    // one past the last slot.
    if (footprint == 0) return Refused{"the fixture uses no DMX slots, so it has no start address"};
    // The last channel must still fit. In a universe of 512 slots, 16 channels may start at 497,
    // as 497 + 16 - 1 = 512, while 498 would end at 513 and is refused.
    if (address < 1 || address + footprint - 1 > e120::kUniverseSlots)
        return Refused{"a fixture of " + std::to_string(footprint) + " channels starts at 1 to " +
                       std::to_string(e120::kUniverseSlots - footprint + 1) + ", not " +
                       std::to_string(address)};
    // High byte first: 497 is 0x01F1 and goes out as 0x01, 0xF1.
    const Answer set =
        session.set(*uid, e120::pid::DmxStartAddress,
                    {static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address)});
    if (!set.data) return Refused{set.problem};
    // The address is read back, so the caller gets what the fixture reports and not merely the
    // number it was sent.
    return parsed(session.get(*uid, e120::pid::DmxStartAddress), e120::pid::DmxStartAddress,
                  parseStartAddress);
}

}  // namespace kd4
