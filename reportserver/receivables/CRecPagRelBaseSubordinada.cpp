// The movement report's subordinate lines: the title's accounting lines
// with their management apportionment, the installments of its origin, the
// items of its commercial invoice, its occurrences and its settlements,
// laid side by side. Pass 0 puts the first element of each list into the
// title line; each further pass writes one subordinate line with the next
// element of every list that still has one.
#include "reportserver/receivables/CRecPagRelBase.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "com/MemoriaTarefa.h"
#include "framework/ChaveOrigem.h"
#include "framework/CodigoMensal.h"
#include "framework/Datas.h"
#include "framework/Origem.h"
#include "reportserver/core/TextoCampo.h"

namespace {

// The prefix is 42 characters long with one byte per character, so the month/year starts right
// after it at position 42. The two positions below depend on this text: a change in its wording or
// length must be carried into them, or the invoice is no longer found.
constexpr char PREFIXO_NOTA_COMERCIAL[] = "Módulo Comercial - Nota Fiscal - Mês/Ano: ";
constexpr std::size_t POSICAO_MES_ANO_NOTA = 42;
constexpr std::size_t POSICAO_NUMERO_NOTA = 57;
constexpr BYTE OCORRENCIA_GERAL = 7;
constexpr std::size_t OCORRENCIA_TIPO = 18;

// Settlements in the base's order; the whole record breaks a tie, so the
// order never depends on how the server delivered them.
bool AntesNaOrdem(const tagREG_BAIXAPS& a, const tagREG_BAIXAPS& b)
{
  if (const int ordem = CRelatorioBase::ComparaRegistros(&a, &b); ordem != 0)
    return ordem < 0;
  return std::memcmp(&a, &b, sizeof a) < 0;
}

// An invoice item code 12345678 reads 1234.56.78.
CString TextoItem(const char* texto, std::size_t largura)
{
  CString item(texto, static_cast<int>(strnlen(texto, largura)));
  // The dot at 6 goes in before the dot at 4, because the earlier insertion would shift the later
  // position: 12345678 becomes 123456.78 and then 1234.56.78. A text of fewer than four characters
  // stays as it is.
  if (item.GetLength() >= 6)
    item.Insert(6, '.');
  if (item.GetLength() >= 4)
    item.Insert(4, '.');
  return item;
}

}  // namespace

const CRecPagRelBase::NotaComercial& CRecPagRelBase::NotaDoTitulo(LONG codigoMensal)
{
  // One search serves every title of the same invoice. A failed or empty search is stored as well,
  // as an empty note, so that code is not asked for again.
  if (const auto achada = m_mapNotas.find(codigoMensal); achada != m_mapNotas.end())
    return achada->second;
  NotaComercial nota;
  REG_CHAVE_DOCUMENTO_COMERCIAL consulta{};
  consulta.codigoMensal = codigoMensal;
  REG_DOCUMENTO_COMERCIAL* documento = nullptr;
  if (m_pNotas->BuscaDocumento(consulta, &documento) == S_OK && documento != nullptr) {
    const REG_ITEM_DOCUMENTO_COMERCIAL* const lista = documento->itens.Resolve();
    for (WORD i = 0; lista != nullptr && i < documento->quantidadeItens; ++i)
      nota.itens.push_back(TextoItem(lista[i].texto, sizeof lista[i].texto));
    // "mmaa-nnnnnn" of each title, joined by ", ".
    const LONG* const codigos = documento->codigos.Resolve();
    for (WORD i = 0; codigos != nullptr && i < documento->quantidadeCodigos; ++i) {
      const DWORD codigo = static_cast<DWORD>(codigos[i]);
      char mesAno[16] = {};
      MesAnoParaString(GetMesAnoCodigoMensal(codigo), mesAno, FALSE);
      CString titulo;
      titulo.Format("%s-%06d", mesAno, static_cast<int>(GetNumeroCodigoMensal(codigo)));
      if (i > 0)
        nota.titulos += ", ";
      nota.titulos += titulo;
    }
    nota.titulos.Remove('/');
  }
  // The block is released whatever the search returned. Both inner arrays go first, since their
  // pointers are held inside the block.
  if (documento != nullptr) {
    CoTaskMemFree(documento->codigos.Solta());
    CoTaskMemFree(documento->itens.Solta());
    CoTaskMemFree(documento);
  }
  return m_mapNotas.emplace(codigoMensal, std::move(nota)).first->second;
}

// Every list is gathered in full first, then the passes consume them side by side, each list with
// its own cursor. The steps before the passes are ordered: conversion works on the accounting
// lines just read, and the origin is prepared after the occurrences. A failed read or a nonzero
// conversion result ends the title at once.
HRESULT CRecPagRelBase::ProcessaSubordinada(TituloEmCurso& emCurso)
{
  CTimerAuto rastreio(&m_timer, "CRecPagRelBase::ProcessaSubordinada");
  tagREG_RECPAGPS& titulo = emCurso.titulo;
  const WORD mesAno = DataParaMesAno(titulo.emissao);

  // Accounting and management lines.
  CContaFin contas;
  {
    BSTR texto = nullptr;
    const HRESULT hr = m_pRecPag->BuscaContas(mesAno, titulo.numero, titulo.tipo == 'P' ? 2 : 4, &texto);
    if (FAILED(hr)) {
      SysFreeString(texto);
      return hr;
    }
    contas.SetTexto(texto);
    SysFreeString(texto);
    if (m_bConverteIndice)
      if (const LONG convertido = m_zrIndices.ConverteValoresTitulo(titulo, contas); convertido != 0)
        return convertido;
  }
  // Without the classification group the count is 0, even if lines were read. The loop below then
  // ends through the test at its bottom instead of the one at its top.
  const WORD quantidadeContabeis = m_grupos.classificacao ? contas.GetQtdeContabeis() : 0;

  // The commercial invoice the title comes from: its items and titles.
  std::vector<CString> itens;
  CString titulosNota;
  if ((m_grupos.itemNota || m_grupos.titulosNota) && m_bNotasProntas && titulo.referencia266 != 0) {
    const DWORD codigo = static_cast<DWORD>(titulo.referencia266);
    REG_ORIGEM chave{};
    MontaOrigem(&chave, GetNumeroCodigoMensal(codigo), titulo.marcaNaoCopiada, GetMesAnoCodigoMensal(codigo));
    const CString origem = GetDescricaoOrigem(chave.palavra, chave.mesano);
    const std::string texto = origem.Texto();
    // The invoice number is what stands from position 57, up to six
    // characters: a number of fewer digits ends the text earlier.
    if (texto.rfind(PREFIXO_NOTA_COMERCIAL, 0) == 0 && texto.size() >= POSICAO_NUMERO_NOTA) {
      // substr throws when its start lies beyond the end of the text, and the size test above
      // rules that out for both positions. A text that ends exactly at position 57 gives an empty
      // number, which atoi reads as 0.
      const WORD mesAnoNota = StringParaMesAno(texto.substr(POSICAO_MES_ANO_NOTA, 5).c_str());
      const int numeroNota = std::atoi(texto.substr(POSICAO_NUMERO_NOTA, 6).c_str());
      const NotaComercial& nota =
          NotaDoTitulo(static_cast<LONG>(MontaCodigoMensal(mesAnoNota, static_cast<DWORD>(numeroNota))));
      if (m_grupos.itemNota)
        itens = nota.itens;
      if (m_grupos.titulosNota)
        titulosNota = nota.titulos;
    }
  }

  // Occurrences: the first general one, then every other kind.
  std::vector<OcorrenciaLida> ocorrencias;
  // Either group brings in the first general occurrence, but only the second adds the other kinds.
  // With two general and three other occurrences the list holds one element or four, and the
  // second general one is left out in both cases.
  if (m_grupos.ocorrenciaGeral || m_grupos.ocorrencias) {
    const std::vector<OcorrenciaLida>& todas = Ocorrencias(emCurso);
    for (const OcorrenciaLida& ocorrencia : todas)
      if (ocorrencia.registro.bytes[OCORRENCIA_TIPO] == OCORRENCIA_GERAL) {
        ocorrencias.push_back(ocorrencia);
        break;
      }
    if (m_grupos.ocorrencias)
      for (const OcorrenciaLida& ocorrencia : todas)
        if (ocorrencia.registro.bytes[OCORRENCIA_TIPO] != OCORRENCIA_GERAL)
          ocorrencias.push_back(ocorrencia);
  }

  // Installments of the origin, with the title's invoice entries loaded
  // (after the occurrences, whose read reloads the title).
  WORD quantidadeParcelas = 0;
  if (m_grupos.origem)
    if (const HRESULT hr = PreparaOrigem(emCurso, quantidadeParcelas); hr != S_OK)
      return hr;

  // Settlements: sorted, converted, those before the occurrence start left
  // out (their settled values still count).
  std::vector<tagREG_BAIXAPS> baixas;
  // The total restarts for each title and stays zero when settlements are not detailed.
  emCurso.totalBaixasListadas = CY{};
  if (m_bDetalharBaixas) {
    // Sorting and conversion work on a copy, so the settlements kept in emCurso retain their order
    // and values. The order is settled before conversion and so rests on the unconverted records.
    std::vector<tagREG_BAIXAPS> ordenadas = emCurso.baixas;
    std::sort(ordenadas.begin(), ordenadas.end(), AntesNaOrdem);
    for (tagREG_BAIXAPS& baixa : ordenadas) {
      if (m_bConverteIndice)
        if (const LONG convertido = m_zrIndices.ConverteBaixa(titulo, &baixa); convertido != 0)
          return convertido;
      // The sum comes before the date test. With settlements of 100.00 and 50.00, of which only
      // the second falls on or after the start date, one is listed but the total is 150.00.
      emCurso.totalBaixasListadas.int64 += baixa.valorPrincipal.int64;
      if (baixa.dataBaixa >= m_pPedido->iDataOcorreInicial)
        baixas.push_back(baixa);
    }
  }

  const REG_ZR_CONTABIL* const contabeis = contas.GetContabeis();
  const REG_ZR_GERENCIAL* const gerenciais = contas.GetGerenciais();
  // Installments are counted from 1 and the other three lists from 0, which is why esgotadas
  // compares the first with > and the others with >=. The lambda captures by reference and so sees
  // each cursor as it moves.
  WORD proximaParcela = 1;
  std::size_t proximoItem = 0;
  std::size_t proximaOcorrencia = 0;
  std::size_t proximaBaixa = 0;
  const auto esgotadas = [&]() {
    return proximaParcela > quantidadeParcelas && proximoItem >= itens.size() &&
           proximaOcorrencia >= ocorrencias.size() && proximaBaixa >= baixas.size();
  };

  int numeroPassada = 0;
  Passada passada;
  // With two accounting lines of one pass each and three settlements, k = 0 and 1 write both
  // kinds, k = 2 writes the last settlement alone and k = 3 stops at the top. With no accounting
  // lines the bottom test stops it, so a title with nothing to list still gets its pass 0.
  for (WORD k = 0;; ++k) {
    if (k >= quantidadeContabeis && quantidadeContabeis != 0 && esgotadas())
      break;
    const bool temContabil = k < quantidadeContabeis;
    // Under the management filter the settlement is cleared once per accounting line, otherwise
    // once per pass. If one settlement is left and the line has three apportionments, the filter
    // repeats it in all three passes; without the filter only the first pass has it.
    if (m_bFiltroGerencial) {
      passada.temBaixa = false;
      passada.baixa = tagREG_BAIXAPS{};
    }
    std::vector<REG_ZR_GERENCIAL> daLinha;
    if (temContabil)
      for (WORD g = 0; g < contas.GetQtdeGerenciais(); ++g) {
        // An apportionment belongs to a line with the same account. Its line number counts from 1,
        // so 2 means k = 1, while 0 matches every accounting line of that account.
        const REG_ZR_GERENCIAL& gerencial = gerenciais[g];
        if (gerencial.iConta != contabeis[k].iConta || (gerencial.lLinha != 0 && gerencial.lLinha != k + 1))
          continue;
        if (m_bFiltroGerencial && !GerencialSob(gerencial.iContaGerencial, m_strFiltroGerencial))
          continue;
        daLinha.push_back(gerencial);
      }
    // An accounting line without apportionment still takes one pass. With the management group off
    // there is also a single pass, which carries just the first matching apportionment.
    const std::size_t passadasDaLinha = m_grupos.gerencial ? std::max<std::size_t>(daLinha.size(), 1) : 1;

    for (std::size_t m = 0; m < passadasDaLinha; ++m) {
      passada.numero = numeroPassada;
      passada.linhaContabil = k;
      passada.encargos = REG_ZR_NOTA_FISCAL{};
      passada.parcela = CValoresFin::REG_DEMAIS_RETENCOES{};
      passada.nota = ImagemNota{};
      if (proximaParcela <= quantidadeParcelas)
        if (const HRESULT hr = PoeParcela(titulo, proximaParcela++, passada); hr != S_OK)
          return hr;
      // The accounting line is carried in each of its passes. This flag marks the first of them,
      // so that a column can tell a new line from a repeated one.
      passada.primeiraGerencial = temContabil && m == 0;
      passada.temContabil = temContabil;
      passada.contabil = temContabil ? contabeis[k] : REG_ZR_CONTABIL{};
      passada.conta = REG_DADOS_CFRT{};
      passada.complementoContabil = temContabil ? contas.GetComplemento(k) : CString();
      passada.complementoContabil.Remove('\r');
      if (temContabil)
        GetDadosCFRT(passada.contabil.iConta, &passada.conta);
      passada.temGerencial = m < daLinha.size();
      passada.gerencial = passada.temGerencial ? daLinha[m] : REG_ZR_GERENCIAL{};
      passada.contaGerencial = _RegContaPS{};
      if (passada.temGerencial)
        GetDadosGerencial(passada.gerencial.iContaGerencial, &passada.contaGerencial);
      passada.itemNota = proximoItem < itens.size() ? itens[proximoItem++] : CString();
      passada.titulosNota = titulosNota;
      passada.temOcorrencia = proximaOcorrencia < ocorrencias.size();
      passada.ocorrencia = passada.temOcorrencia ? ocorrencias[proximaOcorrencia++] : OcorrenciaLida{};
      if (!m_bFiltroGerencial) {
        passada.temBaixa = false;
        passada.baixa = tagREG_BAIXAPS{};
      }
      if (m_bDetalharBaixas && proximaBaixa < baixas.size()) {
        passada.temBaixa = true;
        passada.baixa = baixas[proximaBaixa++];
      }

      const bool subordinada = numeroPassada > 0;
      if (subordinada)
        m_pMontaRelatorio->InicializaLinhaSubordinada();
      CRelatorioInfoExtra* const extra = m_pMontaRelatorio->GetRelatorioInfoExtras();
      // The marks are kept apart for the title line and for subordinate lines, and are indexed
      // like m_camposEscolhidos, so both vectors need an entry for each chosen field. They are
      // members: what one title teaches also holds for later ones.
      std::vector<ValorNaPassada>& valores = m_valoresNaPassada[subordinada ? 1 : 0];
      for (std::size_t i = 0; i < m_camposEscolhidos.size(); ++i) {
        const CampoEscolhido& escolhido = m_camposEscolhidos[i];
        m_wCampoAtual = escolhido.campo;
        const WORD campo = m_wCampoAtual;
        if (escolhido.extra) {
          extra->AdicionaPorInformacaoExtra(campo, 0);
          if (m_bPrimeiraLinhaSubordinada == 1)
            extra->AdicionaDetalhePorInformacaoExtra(campo);
        }
        // Without detailed settlements, pass 0 adds nothing to the title line for fields above
        // 600, except 639. Subordinate lines are not subject to this test.
        if (!m_bDetalharBaixas && !subordinada && campo > 600 && campo != 639)
          continue;
        // A field without a value in one pass has none in any of its kind.
        if (valores[i] == SEM_VALOR) {
          SemValorNaPassada(campo, subordinada);
          continue;
        }
        const HRESULT hr = CampoPassada(campo, passada, emCurso);
        if (FAILED(hr))
          return hr;
        // S_FALSE is a success code, so it passes the FAILED test and marks the field as having no
        // value. Later passes of the same kind then skip CampoPassada for it.
        valores[i] = hr == S_FALSE ? SEM_VALOR : COM_VALOR;
      }
      if (subordinada) {
        m_pMontaRelatorio->FinalizaLinhaSubordinada();
        // Clearing the flag after the first subordinate line stops the registration of extra
        // detail columns, which otherwise would be repeated with each line.
        m_bPrimeiraLinhaSubordinada = 0;
      }
      ++numeroPassada;
    }
    if (quantidadeContabeis == 0 && esgotadas())
      break;
  }
  return S_OK;
}
