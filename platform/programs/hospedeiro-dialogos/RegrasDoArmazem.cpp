/*
 * Fetches two lists from the receivables/payables server and hands them over as plain vectors. A
 * call creates its own server, initialises it for the company, asks for a block and lets Itens
 * convert and free it. A failure at any of these steps prints a line and gives an empty vector,
 * which looks the same to the caller as a list with no rows.
 */
#include "RegrasDoArmazem.h"

#include <cstdio>

#include "com/BstrPtr.h"
#include "com/Criacao.h"
#include "com/MemoriaTarefa.h"
#include "framework/CInterfacePtr.h"
#include "servers/interfaces/IQVZR_RecPag.h"
#include "win32/CodePage.h"

namespace {

using RecPag = CInterfacePtr<IQVZR_RecPag, IID_IQVZR_RecPag>;

bool Abre(RecPag& servidor, const std::string& empresa)
{
  if (FAILED(servidor.CreateInstance(CLSID_QVZR_RecPag, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO))) return false;
  const std::u16string largo = Cp1252ParaUtf16(empresa);
  BstrPtr nome(SysAllocStringLen(largo.c_str(), static_cast<UINT>(largo.size())));
  return SUCCEEDED(servidor->Inicializa(nome.get(), 1, 1));
}

// The block's items, freed with the block.
template <class Registro, class Convertido>
std::vector<Convertido> Itens(BLOCO_LISTA<Registro>* bloco, Convertido (*converte)(const Registro&))
{
  std::vector<Convertido> itens;
  if (bloco == nullptr) return itens;
  // The items are converted before anything is freed. Their memory goes before the block's,
  // because the pointer to them is kept inside the block.
  if (const Registro* lidos = bloco->itens.Resolve())
    for (WORD i = 0; i < bloco->quantidade; ++i) itens.push_back(converte(lidos[i]));
  CoTaskMemFree(bloco->itens.Solta());
  CoTaskMemFree(bloco);
  return itens;
}

}  // namespace

std::vector<REG_REGRA_RETENCAO> RegrasDoArmazem(const std::string& empresa, LONG tipo)
{
  RecPag servidor;
  BLOCO_LISTA<tagREG_LANCAMENTO_AUTOMATICOPS>* bloco = nullptr;
  // The short circuit keeps the query from reaching a server that was not created or initialised.
  if (!Abre(servidor, empresa) || FAILED(servidor->BuscaLancamentosAutomaticos(tipo, &bloco))) {
    std::fprintf(stderr, "regras de retenção: o servidor falhou\n");
    return {};
  }
  return Itens(bloco, &RegraRetencao);
}

std::vector<REG_FAIXA_IRRF> TabelaDoArmazem(const std::string& empresa)
{
  RecPag servidor;
  BLOCO_LISTA<tagREG_TABELA_PROGRESSIVAPS>* bloco = nullptr;
  if (!Abre(servidor, empresa) || FAILED(servidor->BuscaTabelaProgressiva(&bloco))) {
    std::fprintf(stderr, "tabela progressiva: o servidor falhou\n");
    return {};
  }
  return Itens(bloco, &FaixaIRRF);
}
