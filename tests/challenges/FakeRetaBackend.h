#pragma once
// A back-end for the challenge records whose replies the test releases, in any order: every call
// is kept as a pending entry (operation, arguments, the two completions) until answered.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "challenges/GroupCallback.h"
#include "challenges/Reta.h"
#include "challenges/RetaBackend.h"
#include "challenges/RetaCallback.h"

namespace veredicto::testing {

struct PendingCall {
    std::string op;
    RetaBackend::Json args;                                 // what was sent, in a readable form
    std::function<void(const RetaBackend::Json&)> succeed;  // the reply in the call's own form
    std::function<void(const BackendError&)> fail;
};

class FakeRetaBackend : public RetaBackend {
  public:
    std::deque<PendingCall> calls;
    std::vector<std::function<void()>> timers;  // the real-time waits, run by the test
    std::vector<double> timerSeconds;

    // The first pending call of this operation, taken out; throws when there is none.
    PendingCall Take(const std::string& op);
    bool Has(const std::string& op) const;
    // Names of the calls still pending, in order.
    std::vector<std::string> Ops() const;

    void CreateGroup(const std::string& groupName, Done<GroupInfo> done, Failed failed) override;
    void GetGroup(const EntityKey& group, Done<GroupInfo> done, Failed failed) override;
    void ListMembership(Done<std::vector<GroupInfo>> done, Failed failed) override;
    void ListGroupMembers(const EntityKey& group, Done<std::vector<GroupRole>> done, Failed failed) override;
    void RemoveMembers(const EntityKey& group, const std::vector<EntityKey>& members, Ok done,
                       Failed failed) override;
    void UpdateGroup(const EntityKey& group, const std::string& groupName, Done<std::string> done,
                     Failed failed) override;
    void DeleteGroup(const EntityKey& group, Ok done, Failed failed) override;
    void SetObjects(const EntityKey& entity, const std::string& objectName, const Json& dataObject, Ok done,
                    Failed failed) override;
    void GetObjects(const EntityKey& entity, Done<std::map<std::string, Json>> done, Failed failed) override;
    void GetFiles(const EntityKey& entity, Done<std::vector<FileMetadata>> done, Failed failed) override;
    void AbortFileUploads(const EntityKey& entity, const std::vector<std::string>& fileNames, Ok done,
                          Failed failed) override;
    void ExecuteCloudScript(const std::string& functionName, const Json& functionParameter,
                            bool generatePlayStreamEvent, Done<CloudScriptResult> done,
                            Failed failed) override;
    void Download(const std::string& url, Done<std::string> done, Done<std::string> failed) override;
    void After(double seconds, std::function<void()> fn) override;
};

// Every report as one line: "PlayFabError:text", "InfoRetaObtenida:id", ...
class RecordingCallback : public RetaCallback, public GroupCallback {
  public:
    std::vector<std::string> reports;
    std::vector<Reta> retas;  // the records of GroupCreated, GroupJoined and MyGroups
    std::optional<ObjetoPuntajes> lastPuntajes;
    std::optional<GroupConfiguration> lastConfiguration;

    void PlayFabError(const std::string& text) override { reports.push_back("PlayFabError:" + text); }
    void PuntajeActualizado() override { reports.push_back("PuntajeActualizado"); }
    void PuntajeActualizadoRetaCerrada() override { reports.push_back("PuntajeActualizadoRetaCerrada"); }
    void ConfiguracionActualizada() override { reports.push_back("ConfiguracionActualizada"); }
    void InfoRetaObtenida(const std::optional<GroupConfiguration>& c, const std::string& id) override {
        lastConfiguration = c;
        reports.push_back("InfoRetaObtenida:" + id);
    }
    void ArchivoPuntajeObtenido(const std::optional<ObjetoPuntajes>& p, const std::string& id) override {
        lastPuntajes = p;
        reports.push_back("ArchivoPuntajeObtenido:" + id);
    }
    void RetaAbandonada(const std::string& id) override { reports.push_back("RetaAbandonada:" + id); }
    void RematchSolicitado() override { reports.push_back("RematchSolicitado"); }
    void RetaCerrada() override { reports.push_back("RetaCerrada"); }
    void ParticipantesActuales(int n) override {
        reports.push_back("ParticipantesActuales:" + std::to_string(n));
    }
    void GroupCreated(Reta& r) override {
        retas.push_back(r);
        reports.push_back("GroupCreated:" + r.name);
    }
    void GroupJoined(Reta& r) override {
        retas.push_back(r);
        reports.push_back("GroupJoined:" + r.id);
    }
    void MyGroups(std::vector<Reta>& list) override {
        retas = list;
        reports.push_back("MyGroups:" + std::to_string(list.size()));
    }
};

}  // namespace veredicto::testing
