/*
 * Holds the server's registration as three constant trees under HKEY_CLASSES_ROOT, each built on
 * the first call of its function and shared by reference afterwards. The shared top keys are
 * marked NoRemove, so removal takes only this server's entries below them. Paths stay as
 * "%MODULE%" until a script is applied.
 */
#include "reportserver/server/ScriptsVedrol.h"

#include "com/Guid.h"
#include "servers/interfaces/IQVZR_Relatorio.h"

namespace {

// Default text of both ProgID keys and of the class key.
constexpr const char* kNomeClasse = "QVZR_Relatorio Class";
constexpr const char* kProgId = "VEDROL.QVZR_Relatorio.1";
constexpr const char* kProgIdIndependente = "VEDROL.QVZR_Relatorio";

}  // namespace

const ScriptRegistro& ScriptAppId()
{
  // The second child maps the executable's name to the same identifier through its AppID value.
  static const ScriptRegistro script{
      HKEY_CLASSES_ROOT,
      {{Remocao::NoRemove,
        "AppID",
        {},
        {},
        {{Remocao::Normal, TextoDoGuid(APPID_VEDROL), "VEDROL", {}, {}},
         {Remocao::Normal, "VEDROL.EXE", {}, {{"AppID", TextoDoGuid(APPID_VEDROL)}}, {}}}}}};
  return script;
}

const ScriptRegistro& ScriptClasse()
{
  const std::string clsid = TextoDoGuid(CLSID_QVZR_Relatorio);
  // Both ProgIDs lead to the class through their CLSID subkey, and the class key names both in
  // return; CurVer leads from the version-independent name to the versioned one. A change to one
  // side needs the other changed too.
  static const ScriptRegistro script{
      HKEY_CLASSES_ROOT,
      {{Remocao::Normal, kProgId, kNomeClasse, {}, {{Remocao::Normal, "CLSID", clsid, {}, {}}}},
       {Remocao::Normal,
        kProgIdIndependente,
        kNomeClasse,
        {},
        {{Remocao::Normal, "CLSID", clsid, {}, {}}, {Remocao::Normal, "CurVer", kProgId, {}, {}}}},
       {Remocao::NoRemove,
        "CLSID",
        {},
        {},
        {{Remocao::ForceRemove,
          clsid,
          kNomeClasse,
          {{"AppID", TextoDoGuid(APPID_VEDROL)}},
          {{Remocao::Normal, "ProgID", kProgId, {}, {}},
           {Remocao::Normal, "VersionIndependentProgID", kProgIdIndependente, {}, {}},
           {Remocao::Normal, "LocalServer32", "%MODULE%", {}, {}},
           {Remocao::Normal, "TypeLib", TextoDoGuid(LIBID_VEDROLLib), {}, {}}}}}}}};
  return script;
}

const ScriptRegistro& ScriptBibliotecaTipos()
{
  // The program's own path is entered as the type library's win32 file, under TypeLib, identifier,
  // 1.0, 0. The interface key refers back to that library by the same identifier.
  static const ScriptRegistro script{
      HKEY_CLASSES_ROOT,
      {{Remocao::NoRemove,
        "TypeLib",
        {},
        {},
        {{Remocao::Normal,
          TextoDoGuid(LIBID_VEDROLLib),
          {},
          {},
          {{Remocao::Normal,
            "1.0",
            "VEDROL 1.0 Type Library",
            {},
            {{Remocao::Normal, "0", {}, {}, {{Remocao::Normal, "win32", "%MODULE%", {}, {}}}}}}}}}},
       {Remocao::NoRemove,
        "Interface",
        {},
        {},
        {{Remocao::Normal,
          TextoDoGuid(IID_IQVZR_Relatorio),
          "IQVZR_Relatorio",
          {},
          {{Remocao::Normal, "TypeLib", TextoDoGuid(LIBID_VEDROLLib), {}, {}}}}}}}};
  return script;
}
