/*
 * Reads branches from the configured store for the base edit, each read opening the company's
 * register anew. A typed code is parsed to a number and then follows the same path as a key. Lista
 * applies the user's active-branch filter, and GetSoTemUmaFilialAtiva counts its result; the reads
 * by key or code do not apply that filter.
 */
#include "ferulon/CFilialEdit.h"

#include <string>

#include "davrelio/LeituraDoArmazem.h"
#include "ferulon/CodigoDigitado.h"
#include "servers/filial/ArmazemFilial.h"
#include "servers/mestres/ArmazemMestres.h"
#include "servers/store/TextoCampo.h"

namespace {

ItemCadastro ItemFilial(const REG_FILIAL& filial)
{
  const CString nome(TextoDoCampo(filial.nome));
  // The last two texts follow the column order of DescreveConsulta.
  return {filial.codigo, TextoDoCodigo(filial.codigo), nome, {TextoDoCodigo(filial.codigo), nome}};
}

}  // namespace

bool CFilialEdit::CriaServidor()
{
  // The empty read returns S_OK by itself, so the result tells only whether the store could be
  // opened.
  return Inicializado() && LeNoArmazemConfigurado([](const SqliteDb&) { return S_OK; }) == S_OK;
}

bool CFilialEdit::GetPosicaoFilial(WORD& filial)
{
  LONG chave = 0;
  const bool achou = LePosicao(chave);
  filial = static_cast<WORD>(chave);
  return achou;
}

HRESULT CFilialEdit::LePorChave(LONG chave, ItemCadastro& item)
{
  // Checked before the cast to WORD, which would turn 65537 into branch 1.
  if (chave <= 0 || chave > 0xFFFF) return S_FALSE;
  return LeNoArmazemConfigurado([&](const SqliteDb& db) -> HRESULT {
    const std::optional<REG_FILIAL> filial =
        ArmazemFilial(db, std::string(static_cast<const char*>(GetEmpresa()))).LeFilial(static_cast<WORD>(chave));
    if (!filial) return S_FALSE;
    item = ItemFilial(*filial);
    return S_OK;
  });
}

HRESULT CFilialEdit::LePorCodigo(const CString& codigo, ItemCadastro& item)
{
  const std::optional<LONG> filial = CodigoDigitado(codigo);
  return filial ? LePorChave(*filial, item) : S_FALSE;
}

HRESULT CFilialEdit::Lista(std::vector<ItemCadastro>& itens)
{
  return LeNoArmazemConfigurado([&](const SqliteDb& db) -> HRESULT {
    const std::string empresa(static_cast<const char*>(GetEmpresa()));
    const ArmazemFilial filiais(db, empresa);
    const std::optional<FILIAIS_ATIVAS> ativas = ArmazemMestres(db, empresa).Le<FILIAIS_ATIVAS>(GetUsuario());
    for (const WORD codigo : filiais.Codigos()) {
      // The bound is tested before the index, so a code past the end of the table counts as
      // inactive. Without a table every branch passes.
      if (ativas && (codigo >= QUANTIDADE_FILIAIS_ATIVAS || ativas->ativa[codigo] == 0)) continue;
      if (const std::optional<REG_FILIAL> filial = filiais.LeFilial(codigo)) itens.push_back(ItemFilial(*filial));
    }
    return S_OK;
  });
}

bool CFilialEdit::GetSoTemUmaFilialAtiva()
{
  std::vector<ItemCadastro> ativas;
  return Inicializado() && Lista(ativas) == S_OK && ativas.size() == 1;
}

void CFilialEdit::DescreveConsulta(CConsulta& consulta)
{
  consulta.AdicionaColuna("Filial", 50, 0, 3);
  consulta.AdicionaColuna("Nome", 250, 0, 3);
  consulta.SetTitulo("Filiais");
  consulta.SetIDConsulta("Filiais");
}
